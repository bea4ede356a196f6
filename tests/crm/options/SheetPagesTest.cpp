#include "OptionsFixture.h"

#include "crm/options/OptionsSheet.h"
#include "crm/options/OtherPage.h"
#include "crm/options/WebAccountsPage.h"
#include "crm/reports/DeliveryPrompts.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

namespace {

// The static texts of a window's children, joined.
std::wstring ChildTexts(HWND window) {
    std::wstring texts;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM out) {
            *reinterpret_cast<std::wstring*>(out) += TextOf(child) + L"|";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

} // namespace

// The sheet starts on the page asked for, and each page is the one the caller means.
TEST_F(OptionsTest, SheetStartsOnThePageAskedFor) {
    struct Case {
        int page;
        int controlOfThePage; // 0: the web access page, which says it is not built
    } cases[] = {
        {kCompanyOptionsPage, 105},
        {kOtherOptionsPage, kSideMarginId},
        {kWebAccessOptionsPage, 0},
        {kWebAccountsOptionsPage, kWebAccountListId},
    };
    for (const Case& c : cases) {
        bool found = false;
        std::wstring texts;
        RunSheet(c.page, [&](HWND, HWND page) {
            found = c.controlOfThePage ? GetDlgItem(page, c.controlOfThePage) != nullptr : true;
            texts = ChildTexts(page);
        }, false);
        EXPECT_TRUE(found) << c.page;
        if (!c.controlOfThePage) {
            EXPECT_NE(texts.find(L"This feature is not available in this build."),
                      std::wstring::npos);
        }
    }
}

// "Fax Settings..." opens the gateway dialog; "Email Settings..." is not built yet.
TEST_F(OptionsTest, OtherPageButtonsOpenTheirDialogs) {
    struct Case {
        int button;
        const wchar_t* title;
    } cases[] = {
        {kFaxSettingsButtonId, L"Fax Settings"},
        {kEmailSettingsButtonId, L"Corvane Customer Database"},
    };
    for (const Case& c : cases) {
        bool shown = false;
        WhenWindowShows(c.title, [&](HWND dialog) {
            shown = true;
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            if (!ButtonsOf(dialog).empty())
                ClickButton(ButtonsOf(dialog).back());
        });
        RunSheet(kOtherOptionsPage, [&](HWND, HWND page) {
            SendMessageW(GetDlgItem(page, c.button), BM_CLICK, 0, 0);
        }, false);
        EXPECT_TRUE(shown) << c.button;
    }
}

// Attached, the options part is the desktop's, and a fax without a gateway asks for one.
TEST_F(OptionsTest, AttachingMakesTheSheetAndTheFaxGatewayDialogTheDesktops) {
    AttachOptions();
    EXPECT_NE(dynamic_cast<OptionsSheetPart*>(DesktopParts().options), nullptr);
    bool asked = false;
    WhenWindowShows(L"Fax Settings", [&](HWND dialog) {
        asked = true;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(EnsureFaxGateway(nullptr));
    EXPECT_TRUE(asked);
}
