#include "OptionsFixture.h"

#include "crm/options/OptionsSheet.h"
#include "crm/options/QuickStartPage.h"
#include "crm/options/UserAccountDialog.h"
#include "quarn/files/DataRoot.h"
#include "quarn/store/LRecord.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

namespace {

constexpr UINT kCheckDelayMs = 700;

BOOL CALLBACK FindBalloon(HWND window, LPARAM found) {
    wchar_t name[64];
    GetClassNameW(window, name, 64);
    if (_wcsicmp(name, TOOLTIPS_CLASSW) == 0 && (GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Presses the button by a posted message, then checks for a balloon and ends a window that
// stayed open with cancel.
void PressAndCheck(ModalRun& run, HWND window, const std::function<void()>& press,
                   const std::function<void()>& cancel) {
    press();
    RunSoon(
        [&run, window, cancel] {
            run.balloon = TakeBalloon();
            if (IsWindow(window))
                cancel();
        },
        kCheckDelayMs);
}

} // namespace

std::wstring TakeBalloon() {
    HWND tip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBalloon, reinterpret_cast<LPARAM>(&tip));
    if (!tip)
        return L"";
    wchar_t text[1024] = {};
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.lpszText = text;
    SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
    DestroyWindow(tip);
    return text;
}

void OptionsTest::SetUp() {
    ASSERT_TRUE(m_settings.IsActive());
    SetDataRootFolder(m_root.Path());
    CreateDirectoryW(m_root.Join(L"Misc").c_str(), nullptr);
    m_options = std::make_unique<BusinessOptions>();
}

void OptionsTest::TearDown() {
    m_options.reset();
    SetDataRootFolder(nullptr);
}

std::wstring OptionsTest::RecordPath(const wchar_t* table, const wchar_t* id,
                                     const std::wstring& folder) {
    std::wstring business = folder.empty() ? std::wstring(m_root.Path()) : folder;
    std::wstring tableFolder = business + L"\\" + table;
    CreateDirectoryW(tableFolder.c_str(), nullptr);
    wchar_t path[MAX_PATH];
    return LRecord::MakeFilePath(path, tableFolder.c_str(), id);
}

void OptionsTest::PutRecord(const wchar_t* table, const wchar_t* id, const char* line,
                            const std::wstring& folder) {
    WriteFileBytes(RecordPath(table, id, folder), line);
}

std::wstring OptionsTest::Field(const wchar_t* table, const wchar_t* id, const wchar_t* field,
                                const std::wstring& folder) {
    std::wstring business = folder.empty() ? std::wstring(m_root.Path()) : folder;
    LRecord record;
    if (!record.Open(id, (business + L"\\" + table).c_str()))
        return L"(no record)";
    LString value;
    record.GetLString(field, value);
    record.Close();
    return value.Text();
}

std::wstring OptionsTest::AddBusiness(const wchar_t* number, const char* companyLine) {
    std::wstring multiBus = m_root.Join(L"MultiBus");
    CreateDirectoryW(multiBus.c_str(), nullptr);
    std::wstring folder = multiBus + L"\\" + number;
    CreateDirectoryW(folder.c_str(), nullptr);
    PutRecord(L"Misc", L"Company", companyLine, folder);
    return folder;
}

ModalRun OptionsTest::RunSheet(int page, const std::function<void(HWND, HWND)>& act,
                               bool pressOk) {
    ModalRun run;
    WhenWindowShows(L"Corvane Options", [&](HWND sheet) {
        act(sheet, PropSheet_GetCurrentPageHwnd(sheet));
        PressAndCheck(
            run, sheet,
            [&] { PostMessageW(sheet, PSM_PRESSBUTTON, pressOk ? PSBTN_OK : PSBTN_CANCEL, 0); },
            [sheet] { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); });
    });
    run.result = ShowOptionsSheet(nullptr, *m_options, page);
    PumpFor(kCheckDelayMs + 200);
    return run;
}

ModalRun OptionsTest::RunAccountDialog(const wchar_t* id, const std::function<void(HWND)>& act) {
    ModalRun run;
    WhenWindowShows(L"User Account", [&](HWND dialog) {
        act(dialog);
        PressAndCheck(
            run, dialog, [dialog] { PostMessageW(dialog, WM_COMMAND, IDOK, 0); },
            [dialog] { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    });
    run.result = RunUserAccountDialog(nullptr, id);
    PumpFor(kCheckDelayMs + 200);
    return run;
}

ModalRun OptionsTest::RunQuickStart(BusinessOptions& business,
                                    const std::function<void(HWND)>& act) {
    ModalRun run;
    WhenWindowShows(kQuickStartTitle, [&](HWND sheet) {
        act(PropSheet_GetCurrentPageHwnd(sheet));
        PressAndCheck(
            run, sheet, [sheet] { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0); },
            [sheet] { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); });
    });
    run.result = RunQuickStartWizard(nullptr, business);
    PumpFor(kCheckDelayMs + 200);
    return run;
}
