#include "FrameFixture.h"

#include "quarn/settings/Settings.h"
#include "quarn/system/InstanceWindow.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/CommandUsage.h"
#include "quarn/ui/frame/FrameMenus.h"
#include "quarn/ui/frame/HotkeyNames.h"
#include "quarn/ui/frame/InstanceChainDialog.h"
#include "quarn/ui/frame/MainWindowPlacement.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>

namespace {

// The main window's placement as a previous run saved it.
void StorePlacement(int x, int y, int width, int height) {
    WriteUserSettingInt(L"MainWindow", L"X", x);
    WriteUserSettingInt(L"MainWindow", L"Y", y);
    WriteUserSettingInt(L"MainWindow", L"Width", width);
    WriteUserSettingInt(L"MainWindow", L"Height", height);
}

std::wstring MenuText(HMENU menu, UINT item, UINT by) {
    wchar_t text[256] = L"";
    GetMenuStringW(menu, item, text, 256, by);
    return text;
}

bool TrayIconExists(HWND window) {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = kTrayIconId;
    data.uFlags = NIF_TIP;
    wcscpy(data.szTip, L"Corvane Customer Database");
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

HMENU FindHelpMenu(HMENU bar) {
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        if (MenuText(bar, UINT(i), MF_BYPOSITION) == L"Help")
            return GetSubMenu(bar, i);
    }
    return nullptr;
}

// The expected Help menu from its table: ids in order (separators 0, submenus -1), after the
// removal of item 9002 for lack of programs to offer.
std::vector<int> ExpectedTopLevelIds() {
    std::vector<int> ids;
    int depth = 0;
    for (int i = 0; i < kHelpMenuEntryCount; ++i) {
        const LMenuEntry& entry = kHelpMenuEntries[i];
        if (!entry.text && entry.id < 0) {
            --depth;
            continue;
        }
        if (depth == 0 && entry.id != kCmdOptionalPrograms)
            ids.push_back(entry.text ? entry.id : 0);
        if (entry.text && entry.id < 0)
            ++depth;
    }
    return ids;
}

class MainFrameTest : public testing::Test {
protected:
    void SetUp() override {
        // The usage counts go to a temporary folder of this test.
        SetEnvironmentVariableW(L"TMP", (std::wstring(folder.Path()) + L"\\").c_str());
        SetEnvironmentVariableW(L"TEMP", (std::wstring(folder.Path()) + L"\\").c_str());
        ResizeUsageCounts(0);
    }
    TestFolder folder;
    RegistrySandbox sandbox;
};

} // namespace

TEST_F(MainFrameTest, InstanceWindowHasItsClassAndTitleAndActivationRestoresTheMaximisedWindow) {
    TestFrame frame;
    bool checked = false;
    RunFrame(&frame, [&] {
        HWND window = frame.Handle();
        HWND instance = FindOwnInstanceWindow(kCorvaneInstance.windowClass, window);
        ASSERT_NE(instance, nullptr);
        wchar_t title[64] = L"";
        GetWindowTextW(instance, title, 64);
        EXPECT_STREQ(title, L"Corvane");
        EXPECT_FALSE(IsWindowVisible(instance));

        ShowWindow(window, SW_MAXIMIZE);
        SendMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindowVisible(window));
        // What a second start does: post the activation request to the instance window.
        PostMessageW(instance, kActivateInstanceMessage, 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(window) != FALSE; }));
        EXPECT_TRUE(IsZoomed(window));
        checked = true;
        PostQuitMessage(0);
    });
    EXPECT_TRUE(checked);
}

TEST_F(MainFrameTest, RunPhaseStartsInGlobalInitialisationAndKeepsTheDispatchedMessage) {
    // What a crash before the frame exists reports.
    EXPECT_EQ(GetRunPhase(), kRunPhaseGlobalInit);
    TestFrame frame;
    LONG phaseInLoop = -1;
    UINT dispatched = 0;
    RunFrame(&frame, [&] {
        // Runs from a timer that the frame's loop dispatched.
        phaseInLoop = GetRunPhase();
        dispatched = GetFrameDispatchedMessage();
        PostQuitMessage(0);
    });
    EXPECT_EQ(phaseInLoop, kRunPhaseLoop);
    EXPECT_EQ(dispatched, UINT(WM_TIMER));
    EXPECT_EQ(GetRunPhase(), kRunPhaseEnded);
}

TEST_F(MainFrameTest, CloseBoxHidesToTheTrayAndAPostedQuitSavesThePlacement) {
    TestFrame frame;
    HWND window = nullptr;
    bool trayWhileHidden = false, trayAtStart = false, iconWhileHidden = false;
    RunFrame(&frame, [&] {
        window = frame.Handle();
        trayAtStart = TrayIconExists(window);
        SetWindowPos(window, nullptr, 40, 50, 900, 700, SWP_NOZORDER);
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        PumpFor(100);
        EXPECT_TRUE(IsWindow(window));
        EXPECT_FALSE(IsWindowVisible(window));
        trayWhileHidden = TrayIconExists(window);
        iconWhileHidden = frame.HasTrayIcon();
        PostQuitMessage(0);
    });
    EXPECT_TRUE(trayAtStart) << "the shell took the tray icon";
    EXPECT_TRUE(iconWhileHidden);
    EXPECT_TRUE(trayWhileHidden) << "the tray icon stays while the window is hidden";
    EXPECT_FALSE(frame.HasTrayIcon()) << "removed when the window went";
    EXPECT_FALSE(IsWindow(window)) << "the posted WM_QUIT destroys the window";
    EXPECT_EQ(frame.Handle(), nullptr);
    EXPECT_EQ(ReadUserSettingInt(L"MainWindow", L"Width", 0), 900);
    EXPECT_EQ(ReadUserSettingInt(L"MainWindow", L"Height", 0), 700);
    EXPECT_TRUE(UserSettingExists(L"MainWindow", L"X"));
    EXPECT_TRUE(UserSettingExists(L"MainWindow", L"Y"));
    EXPECT_FALSE(ReadUserSettingBool(L"MainWindow", L"Maximized", true));
    EXPECT_EQ(GetRunPhase(), kRunPhaseEnded);
}

TEST_F(MainFrameTest, TheContentIsMadeAtTheOpeningSizeSoThatShowingDoesNotLayItOutAgain) {
    StorePlacement(30, 20, 1000, 720);
    TestFrame frame;
    SIZE atInit = {};
    frame.onInit = [&](TestFrame* made) {
        RECT rect;
        GetWindowRect(made->Handle(), &rect);
        atInit = {rect.right - rect.left, rect.bottom - rect.top};
    };
    RunFrame(&frame, [&] { PostQuitMessage(0); });
    EXPECT_EQ(atInit.cx, 1000);
    EXPECT_EQ(atInit.cy, 720);
}

TEST_F(MainFrameTest, StoredPlacementIsUsedAsStoredAndTheWindowNeverShrinksBelowTheMinimum) {
    StorePlacement(30, 20, 1000, 720);
    TestFrame frame;
    RunFrame(&frame, [&] {
        HWND window = frame.Handle();
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        GetWindowPlacement(window, &placement);
        EXPECT_EQ(placement.rcNormalPosition.left, 30);
        EXPECT_EQ(placement.rcNormalPosition.top, 20);
        EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, 1000);
        EXPECT_EQ(placement.rcNormalPosition.bottom - placement.rcNormalPosition.top, 720);

        int minWidth = frame.DluToPixelsX(kFrameMinWidthDlu);
        int minHeight = frame.DluToPixelsY(kFrameMinHeightDlu);
        SetWindowPos(window, nullptr, 0, 0, 100, 80, SWP_NOZORDER | SWP_NOMOVE);
        RECT rect;
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.right - rect.left, minWidth);
        EXPECT_EQ(rect.bottom - rect.top, minHeight);
        // A drag of the top-left corner keeps the right and bottom edges.
        RECT drag = {rect.right - 50, rect.bottom - 40, rect.right, rect.bottom};
        SendMessageW(window, WM_SIZING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&drag));
        EXPECT_EQ(drag.right - drag.left, minWidth);
        EXPECT_EQ(drag.bottom - drag.top, minHeight);
        EXPECT_EQ(drag.right, rect.right);
        EXPECT_EQ(drag.bottom, rect.bottom);
        PostQuitMessage(0);
    });
}

TEST(MainWindowPlacement, FirstStartIsCentredAndAStoredRectangleOnNoMonitorMovesToTheNearestOne) {
    LFramePlacementInput input;
    input.minimumWidth = 600;
    input.minimumHeight = 500;
    input.defaultWidth = 750;
    input.defaultHeight = 580;
    RECT first = ComputeMainWindowRect(input);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(first.right - first.left, 750);
    EXPECT_NEAR((first.left + first.right) / 2, (desktop.left + desktop.right) / 2, 1);

    input.hasStoredHeight = input.hasStoredPosition = true;
    input.storedWidth = 800;
    input.storedHeight = 600;
    input.storedX = -20000;
    input.storedY = -20000;
    RECT lost = ComputeMainWindowRect(input);
    EXPECT_NE(MonitorFromRect(&lost, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(lost.right - lost.left, 800);
    EXPECT_GE(lost.left, desktop.left);

    input.storedX = 10;
    input.storedY = 15;
    input.storedWidth = 100; // below the minimum
    RECT kept = ComputeMainWindowRect(input);
    EXPECT_EQ(kept.left, 10);
    EXPECT_EQ(kept.top, 15);
    EXPECT_EQ(kept.right - kept.left, 600);
}

TEST_F(MainFrameTest, SystemMenuAndHelpMenuCarryTheFrameCommands) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        HMENU system = GetSystemMenu(frame.Handle(), FALSE);
        EXPECT_EQ(MenuText(system, SC_CLOSE, MF_BYCOMMAND), L"Exit (Close to Tray)\tAlt+F4");
        EXPECT_EQ(MenuText(system, kCmdExitTurnOff, MF_BYCOMMAND), L"Exit (Turn Off)");

        HMENU bar = frame.GetFrameMenu();
        HMENU help = FindHelpMenu(bar);
        ASSERT_NE(help, nullptr);
        std::vector<int> ids;
        for (int i = 0; i < GetMenuItemCount(help); ++i) {
            MENUITEMINFOW info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU;
            GetMenuItemInfoW(help, UINT(i), TRUE, &info);
            ids.push_back(info.hSubMenu ? -1 : (info.fType & MFT_SEPARATOR) ? 0 : int(info.wID));
        }
        EXPECT_EQ(ids, ExpectedTopLevelIds());
        // Item 9002 goes: no optional program is left to offer in this build.
        EXPECT_EQ(GetMenuState(help, kCmdOptionalPrograms, MF_BYCOMMAND), UINT(-1));
        EXPECT_EQ(MenuText(help, kCmdHelpContents, MF_BYCOMMAND), L"&Help Contents\tCtrl+O");
        HMENU share = GetSubMenu(help, 3);
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(GetMenuItemCount(share), 5);
        EXPECT_EQ(GetMenuItemID(share, 4), 9316u);
        HMENU file = GetSubMenu(bar, 0);
        int n = GetMenuItemCount(file);
        EXPECT_EQ(GetMenuItemID(file, n - 2), UINT(kCmdExitToTray));
        EXPECT_EQ(GetMenuItemID(file, n - 1), UINT(kCmdExitTurnOff));
        PostQuitMessage(0);
    });
}

TEST_F(MainFrameTest, DistributorNameAddsItsHomePageBeforeTheProductHomePage) {
    WriteSetting(L"Distributor", L"Name", L"Acme Resellers");
    TestFrame frame;
    RunFrame(&frame, [&] {
        HMENU help = FindHelpMenu(frame.GetFrameMenu());
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(GetMenuItemID(help, 1), UINT(kCmdDistributorHome));
        EXPECT_EQ(MenuText(help, 1, MF_BYPOSITION), L"Acme Resellers Home Page");
        EXPECT_EQ(GetMenuItemID(help, 2), UINT(kCmdHomePage));
        PostQuitMessage(0);
    });
}

TEST(HotkeyNames, ModifiersComeInOrderAndKeysReadAsOnWindows) {
    struct Case {
        UINT key;
        const wchar_t* name;
    } cases[] = {
        {kKeyCtrl | 'O', L"Ctrl+O"},
        {kKeyCtrl | kKeyAlt | kKeyShift | 'S', L"Ctrl+Alt+Shift+S"},
        {VK_PRIOR, L"Page Up"},
        {VK_NEXT, L"Page Down"},
        {VK_ESCAPE, L"Esc"},
        {VK_F1, L"F1"},
        {kKeyShift | VK_DELETE, L"Shift+Delete"},
    };
    for (const Case& c : cases) {
        wchar_t name[64];
        EXPECT_TRUE(GetHotkeyDisplayName(c.key, name));
        EXPECT_STREQ(name, c.name) << c.key;
    }
}

TEST(HotkeyNames, AcceleratorRunsTheCommandOfTheFirstMatchingKey) {
    TestFrame frame;
    const LShortcut table[] = {{kKeyCtrl | 'N', 1331}, {kKeyCtrl | 'N', 1999}, {VK_F5, 77}};
    EXPECT_TRUE(RunAcceleratorCommand(&frame, table, kKeyCtrl | 'N', 3));
    EXPECT_FALSE(RunAcceleratorCommand(&frame, table, 'N', 3));
    EXPECT_EQ(frame.commands, std::vector<int>({1331}));
}

TEST(PopupMenu, ItemsShowTheShortcutOfTheirCommand) {
    LPopupMenu menu(kTestShortcuts, kTestShortcutCount);
    menu.AppendItem(1331, L"New");
    menu.AppendItem(4000, L"Refresh");
    menu.AppendItemWithShortcut(4001, L"Next page", VK_NEXT);
    menu.EnableItem(4000, false);
    EXPECT_EQ(MenuText(menu.Root(), 1331, MF_BYCOMMAND), L"New\tCtrl+N");
    EXPECT_EQ(MenuText(menu.Root(), 4000, MF_BYCOMMAND), L"Refresh");
    EXPECT_EQ(MenuText(menu.Root(), 4001, MF_BYCOMMAND), L"Next page\tPage Down");
    EXPECT_TRUE(GetMenuState(menu.Root(), 4000, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MainFrameTest, UsageCountsFileHoldsItsCountAndEightByteEntriesAndGrowsPast64Ids) {
    CountCommandUse(0);
    int count = 0;
    GetUsageCounts(&count);
    EXPECT_EQ(count, 0) << "id 0 is never counted";
    for (uint32_t id = 1; id <= 64; ++id)
        CountCommandUse(1000 + id);
    CountCommandUse(1001);
    GetUsageCounts(&count);
    EXPECT_EQ(count, 64);
    CountCommandUse(5000); // the 65th distinct id
    const LCommandUseEntry* entries = GetUsageCounts(&count);
    EXPECT_EQ(count, 128);
    EXPECT_EQ(entries[64].commandId, 5000u);
    EXPECT_EQ(GetCommandUseCount(1001), 2u);
    ASSERT_TRUE(WriteUsageCounts());

    wchar_t path[260];
    GetUsageCountsPath(path);
    EXPECT_NE(std::wstring(path).find(L"CorvaneCounts.txt"), std::wstring::npos);
    std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 4u + 128 * 8);
    EXPECT_EQ(std::string(bytes, 0, 4), std::string("\x80\0\0\0", 4));
    EXPECT_EQ(std::string(bytes, 4, 8), std::string("\xE9\x03\0\0\x02\0\0\0", 8));

    ResizeUsageCounts(0);
    LoadUsageCounts();
    EXPECT_EQ(GetCommandUseCount(5000), 1u);
    EXPECT_EQ(GetCommandUseCount(1064), 1u);
}

TEST_F(MainFrameTest, UsageCountsFileClaimingMoreThan256EntriesLoadsOnly256) {
    std::string bytes("\xE8\x03\0\0", 4); // 1,000
    for (int i = 1; i <= 300; ++i) {
        unsigned char entry[8] = {
            static_cast<unsigned char>(i), static_cast<unsigned char>(i >> 8), 0, 0, 1, 0, 0, 0};
        bytes.append(reinterpret_cast<char*>(entry), 8);
    }
    wchar_t path[260];
    GetUsageCountsPath(path);
    WriteFileBytes(path, bytes);
    LoadUsageCounts();
    int count = 0;
    GetUsageCounts(&count);
    EXPECT_EQ(count, 256);
    EXPECT_EQ(GetCommandUseCount(256), 1u);
    EXPECT_EQ(GetCommandUseCount(257), 0u);
}

TEST_F(MainFrameTest, CommandsAreCountedAndTheirIdsKeptAsTheLastCommand) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        PostMessageW(frame.Handle(), WM_COMMAND, 4242, 0);
        PumpFor(100);
        EXPECT_EQ(GetLastFrameCommand(), 4242);
        EXPECT_EQ(GetCommandUseCount(4242), 1u);
        EXPECT_EQ(frame.commands.back(), 4242);
        PostQuitMessage(0);
    });
    wchar_t path[260];
    GetUsageCountsPath(path);
    EXPECT_GT(ReadFileBytes(path).size(), 4u) << "the counts are written when the window goes";
}

TEST_F(MainFrameTest, ExitTurnOffAsksThenEndsTheProgram) {
    TestFrame frame;
    HWND window = nullptr;
    RunFrame(&frame, [&] {
        window = frame.Handle();
        frame.allowExit = false;
        PostMessageW(window, WM_SYSCOMMAND, kCmdExitTurnOff, 0);
        PumpFor(200);
        EXPECT_TRUE(IsWindow(window)) << "the refused confirmation keeps the program";
        frame.allowExit = true;
        PostMessageW(window, WM_SYSCOMMAND, kCmdExitTurnOff, 0);
    });
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(MainFrameTest, ExitRequestDuringANestedLoopWaitsUntilTheLoopReturns) {
    TestFrame frame;
    HWND window = nullptr;
    bool aliveAfterNestedLoop = false;
    RunFrame(&frame, [&] {
        window = frame.Handle();
        // A job with a nested loop (as a progress dialog or message box runs) picks up the
        // exit request of another start, then WM_CLOSE.
        PostMessageW(window, kExitRequestMessage, 0, 0);
        PostMessageW(window, WM_CLOSE, 0, 0);
        PumpFor(300);
        aliveAfterNestedLoop = IsWindow(window) && frame.IsDestroyPending();
    });
    EXPECT_TRUE(aliveAfterNestedLoop);
    EXPECT_FALSE(IsWindow(window)) << "destroyed once the job returned to the main loop";
}

TEST_F(MainFrameTest, EndOfSessionDuringAJobSavesAtOnceAndDestroysAfterTheJob) {
    TestFrame frame;
    HWND window = nullptr;
    bool savedDuringJob = false, aliveDuringJob = false;
    RunFrame(&frame, [&] {
        window = frame.Handle();
        SetWindowPos(window, nullptr, 0, 0, 880, 690, SWP_NOZORDER | SWP_NOMOVE);
        LFrameBusyScope job;
        SendMessageW(window, WM_ENDSESSION, TRUE, 0);
        savedDuringJob = ReadUserSettingInt(L"MainWindow", L"Width", 0) == 880;
        aliveDuringJob = IsWindow(window) != FALSE;
    });
    EXPECT_TRUE(savedDuringJob);
    EXPECT_TRUE(aliveDuringJob);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(frame.IsSessionEnding());
}

TEST_F(MainFrameTest, TrayClicksShowTheMenuAndBringTheWindowBack) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        HWND window = frame.Handle();
        SendMessageW(window, kTrayCallbackMessage, kTrayIconId, WM_RBUTTONUP);
        EXPECT_EQ(frame.trayMenus, 1);
        ShowWindow(window, SW_HIDE);
        SendMessageW(window, kTrayCallbackMessage, kTrayIconId, WM_LBUTTONUP);
        EXPECT_TRUE(IsWindowVisible(window));
        PostQuitMessage(0);
    });
}

TEST_F(MainFrameTest, HelpMenuPagesOpenThroughTheShellAndMissingFeaturesSaySo) {
    LShellOpenRecorder recorder;
    TestFrame frame;
    RunFrame(
        &frame,
        [&] {
            HWND window = frame.Handle();
            SendMessageW(window, WM_COMMAND, kCmdHomePage, 0);
            SendMessageW(window, WM_COMMAND, kCmdBugReport, 0);
            SendMessageW(window, WM_COMMAND, 9310, 0);
            ASSERT_EQ(recorder.opened.size(), 3u);
            EXPECT_EQ(recorder.opened[0], frame.ProductHomePage());
            EXPECT_NE(recorder.opened[1].find(L"software=Corvane&version=3.01"),
                      std::wstring::npos);
            EXPECT_EQ(recorder.opened[2].find(L"https://www.facebook.com/dialog/share?app_id="),
                      0u);
            EXPECT_NE(recorder.opened[2].find(L"href=https%3A%2F%2F"), std::wstring::npos);
            // The about box is not in this build: a message says so and nothing else happens.
            bool told = false;
            RunSoon(
                [&] {
                    HWND box = FindProcessWindow(L"Corvane Customer Database");
                    told = box != nullptr;
                    if (box)
                        ClickButton(ButtonsOf(box).at(0));
                },
                300);
            SendMessageW(window, WM_COMMAND, kCmdAbout, 0);
            EXPECT_TRUE(told);
            EXPECT_EQ(recorder.opened.size(), 3u);
            PostQuitMessage(0);
        },
        300);
}

TEST(InstanceChain, ChainWindowNamesTheOpenDialogAndPassesTheActivationOn) {
    SetTaskDialogHidden(true); // the template path keeps a window of our own
    const LChoice choices[] = {{5, L"Close the program", nullptr}, {0, nullptr, nullptr}};
    InstanceChainDialog dialog(nullptr, L"Corvane chain", L"Question", L"Text", choices, 5, false);
    HWND chain = dialog.ChainWindow();
    ASSERT_NE(chain, nullptr);
    wchar_t name[64] = L"", title[64] = L"";
    GetClassNameW(chain, name, 64);
    GetWindowTextW(chain, title, 64);
    EXPECT_STREQ(name, L"VantorSoftware_InstanceChain");
    EXPECT_STREQ(title, L"Corvane");
    HWND named = nullptr;
    RunSoon(
        [&] {
            named = reinterpret_cast<HWND>(GetWindowLongPtrW(chain, GWLP_USERDATA));
            if (named)
                PostMessageW(named, WM_COMMAND, IDOK, 0);
        },
        300);
    EXPECT_EQ(dialog.Show(), 5);
    EXPECT_NE(named, nullptr);
    SetTaskDialogHidden(false);
}
