#include "FrameFixture.h"

#include "support/FrameWindow.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

const LCommandButtonEntry kAccountButtons[] = {
    {1331, 320, L"New", L"Create a new account", 0},
    {1332, 323, L"Delete", L"Delete the selected account", 0},
    {0, 0, nullptr, nullptr, kButtonSeparator},
    {1335, 320, L"Print", L"Print the account list", 0},
    {1336, 321, L"Preview", L"Preview the account list", 0},
    {1337, 322, L"E-mail", L"E-mail the account list", 0},
    {1339, 315, L"PDF", L"Save the account list as a PDF file", 0},
};
const LCommandButtonEntry kContactButtons[] = {
    {1331, 320, L"New", L"Create a new contact", 0},
    {1332, 323, L"Delete", L"Delete the selected contact", 0},
};

const LCommandGroupEntry kTestGroups[] = {
    {1201, L"Accounts", kAccountButtons, 7}, {1202, L"Contacts", kContactButtons, 2},
    {1203, L"Leads", kContactButtons, 2},    {1204, L"Calendar", kContactButtons, 2},
    {1205, L"To-Dos", kContactButtons, 2},   {0, nullptr, nullptr, 0},
};

const LShortcut kTestShortcuts[] = {
    {kKeyCtrl | 'N', 1331}, {VK_DELETE, 1332}, {kKeyCtrl | 'P', 1335}, {kKeyCtrl | 'O', 9}};
const int kTestShortcutCount = 4;

const wchar_t* const kTestPaneGroups[] = {L"Account Tasks", L"Reports", L"Help", nullptr};
const LExplorerLinkEntry kTestPaneLinks[] = {
    {0, 1331, L"Create a new account", L"Adds an account"},
    {0, 1332, L"Delete the selected account", L"Removes the account"},
    {1, 1335, L"Print the account list", L"Prints"},
    {1, 1336, L"Preview the account list", L"Shows the preview"},
    {2, 9, L"Open the manual", L"Online help"},
    {0, 0, nullptr, nullptr},
};

HWND TestFrame::CreateFrameWindow() {
    return CreateFrameWindowFromTemplate(this);
}

void TestFrame::OnInitDialog() {
    HMENU menu = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 1331, L"&New Record");
    AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(file), L"&File");
    SetMenu(m_window, menu);
    SetAcceleratorTable(kTestShortcuts, kTestShortcutCount);
    BuildHelpMenu();
    LCommandBarArgs args;
    args.owner = this;
    args.groups = kTestGroups;
    args.shortcuts = kTestShortcuts;
    args.shortcutCount = kTestShortcutCount;
    args.toolTips = &toolTips;
    m_commandBar.Attach(args);
    pane.Create(this, kTestPaneGroups, kTestPaneLinks);
    if (withToolbar) {
        toolbar.Create(this);
        toolbar.AddSuiteButton();
        toolbar.AddHelpButton();
        toolbar.AddMoreButton();
    }
    if (onInit)
        onInit(this);
}

void TestFrame::OnSize(int width, int height) {
    // The toolbar aligns itself with the top; the command bar goes below it.
    int toolbarHeight = 0;
    if (toolbar.Handle()) {
        toolbar.Layout();
        RECT bar;
        GetWindowRect(toolbar.Handle(), &bar);
        toolbarHeight = bar.bottom - bar.top;
    }
    int top = toolbarHeight + m_commandBar.PreferredHeight();
    if (m_commandBar.Handle())
        MoveWindow(m_commandBar.Handle(), 0, toolbarHeight, width, m_commandBar.PreferredHeight(),
                   TRUE);
    int statusHeight = 0;
    if (m_statusBar.window) {
        SendMessageW(m_statusBar.window, WM_SIZE, 0, 0);
        RECT bar;
        GetWindowRect(m_statusBar.window, &bar);
        statusHeight = bar.bottom - bar.top;
    }
    int paneWidth = DluToPixelsX(110);
    if (pane.Handle())
        MoveWindow(pane.Handle(), 0, top, paneWidth, height - top - statusHeight, TRUE);
}

void RunFrame(TestFrame* frame, std::function<void()> action, UINT delayMs, bool startMinimised) {
    bool ran = false;
    RunSoon(
        [&] {
            ran = true;
            action();
        },
        delayMs);
    RunSoon([] { PostQuitMessage(0); }, 20000);
    RunMainWindow(frame, startMinimised);
    EXPECT_TRUE(ran) << "the frame's message loop never ran the test's action";
}

namespace {
struct FindInstance {
    const wchar_t* className;
    HWND owner;
    HWND found;
};
BOOL CALLBACK FindInstanceProc(HWND window, LPARAM lParam) {
    auto* data = reinterpret_cast<FindInstance*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    if (process == GetCurrentProcessId() && wcscmp(name, data->className) == 0 &&
        reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_USERDATA)) == data->owner) {
        data->found = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

HWND FindOwnInstanceWindow(const wchar_t* className, HWND owner) {
    FindInstance data = {className, owner, nullptr};
    EnumWindows(FindInstanceProc, reinterpret_cast<LPARAM>(&data));
    return data.found;
}

void ClickAt(HWND window, int x, int y) {
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
