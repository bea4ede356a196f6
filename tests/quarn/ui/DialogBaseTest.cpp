#include "quarn/base/TextConvert.h"
#include "TestDialogs.h"
#include "support/WindowTestSupport.h"

#include "quarn/settings/Settings.h"
#include "quarn/ui/DialogTemplate.h"
#include "quarn/ui/LWindow.h"

#include <gtest/gtest.h>

namespace {

void PressOk(HWND dialog) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

INT_PTR AnswerHandled(LWindow*, WPARAM, LPARAM, LMessageHook* hook) {
    ++*static_cast<int*>(hook->object);
    return 1;
}

INT_PTR AnswerNothing(LWindow*, WPARAM, LPARAM, LMessageHook* hook) {
    ++*static_cast<int*>(hook->object);
    return 0;
}

INT_PTR AnswerBrush(LWindow*, WPARAM, LPARAM, LMessageHook* hook) {
    ++*static_cast<int*>(hook->object);
    return reinterpret_cast<INT_PTR>(GetStockObject(GRAY_BRUSH));
}

} // namespace

TEST(DialogBase, OkRefusedByValidateOkKeepsTheDialogOpenAndUpdatesControls) {
    CountingDialog dialog;
    dialog.allowOk = false;
    int stillOpenAfterOk = -1, updatesBefore = 0, updatesAfter = 0;
    dialog.onInit = [&](CountingDialog* d) {
        RunSoon([&, d] {
            updatesBefore = d->updateCount;
            PressOk(d->Handle());
            stillOpenAfterOk = d->Handle() && IsWindow(d->Handle()) ? 1 : 0;
            updatesAfter = d->updateCount;
            d->allowOk = true;
            PressOk(d->Handle());
        });
    };
    EXPECT_TRUE(RunTemplateDialog(&dialog, nullptr));
    EXPECT_EQ(stillOpenAfterOk, 1);
    EXPECT_EQ(updatesAfter, updatesBefore + 1);
    EXPECT_EQ(dialog.validateOkCount, 2);
    EXPECT_EQ(dialog.initCount, 1);
}

TEST(DialogBase, CancelEndsTheModalRunWithFalse) {
    CountingDialog dialog;
    dialog.onInit = [](CountingDialog* d) {
        RunSoon([d] { SendMessageW(d->Handle(), WM_COMMAND, IDCANCEL, 0); });
    };
    EXPECT_FALSE(RunTemplateDialog(&dialog, nullptr));
    EXPECT_EQ(dialog.destroyCount, 1);
    EXPECT_EQ(dialog.Handle(), nullptr);
}

TEST(DialogBase, AnyCommandRunsOnCommandThenUpdateControls) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    dialog.commands.clear(); // the edit's focus notification
    int updates = dialog.updateCount;
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(4242, 0), 0);
    ASSERT_EQ(dialog.commands.size(), 1u);
    EXPECT_EQ(dialog.commands[0], 4242);
    EXPECT_EQ(dialog.updateCount, updates + 1);
    DestroyWindow(window);
}

TEST(DialogBase, OnDestroyRunsExactlyOnceWhicheverWayTheDialogEnds) {
    // Ended through EndDialog (OK), then destroyed by the dialog manager.
    CountingDialog ended;
    ended.onInit = [](CountingDialog* d) { RunSoon([d] { PressOk(d->Handle()); }); };
    EXPECT_TRUE(RunTemplateDialog(&ended, nullptr));
    EXPECT_EQ(ended.destroyCount, 1);

    // Destroyed directly.
    CountingDialog destroyed;
    HWND window = CreateModelessTestDialog(&destroyed);
    ASSERT_NE(window, nullptr);
    DestroyWindow(window);
    EXPECT_EQ(destroyed.destroyCount, 1);
    EXPECT_EQ(destroyed.Handle(), nullptr);

    // A modeless dialog ended with OK: Close destroys it.
    class Modeless : public LModelessDialog {
    public:
        void OnDestroy() override { ++destroyCount; }
        int destroyCount = 0;
    } modeless;
    window = CreateModelessTestDialog(&modeless);
    ASSERT_NE(window, nullptr);
    PressOk(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(modeless.destroyCount, 1);

    // The object going away with its window still open.
    auto* owned = new CountingDialog;
    window = CreateModelessTestDialog(owned);
    delete owned;
    EXPECT_FALSE(IsWindow(window));
}

TEST(DialogBase, MissingTemplateMakesRunResourceDialogAnswerFalse) {
    CountingDialog dialog;
    EXPECT_FALSE(RunResourceDialog(&dialog, nullptr, L"NoSuchDialogTemplate"));
    EXPECT_FALSE(RunResourceDialog(&dialog, nullptr, MAKEINTRESOURCEW(31999)));
    EXPECT_EQ(dialog.initCount, 0);
}

TEST(DialogBase, HookAnsweringOneHidesTheMessageFromLaterHooksAndTheWindow) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    dialog.commands.clear(); // the edit's focus notification
    int first = 0, second = 0;
    dialog.AddMessageHookSimple(WM_COMMAND, AnswerHandled, &first);
    dialog.AddMessageHookSimple(WM_COMMAND, AnswerNothing, &second);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(777, 0), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(dialog.commands.empty());

    // Removed, the later hook and the window's own handling see the command again.
    EXPECT_TRUE(dialog.RemoveMessageHook(WM_COMMAND, AnswerHandled));
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(777, 0), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(dialog.commands.size(), 1u);
    DestroyWindow(window);
}

TEST(DialogBase, HookAnsweringABrushLetsLaterHooksRunAndTheBrushIsTheAnswer) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    int brushHook = 0, later = 0;
    dialog.AddMessageHookSimple(WM_CTLCOLORSTATIC, AnswerBrush, &brushHook);
    dialog.AddMessageHookSimple(WM_CTLCOLORSTATIC, AnswerNothing, &later);
    HDC dc = GetDC(window);
    LRESULT answer = SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                  reinterpret_cast<LPARAM>(dialog.Item(CountingDialog::kEdit)));
    ReleaseDC(window, dc);
    EXPECT_EQ(answer, reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(brushHook, 1);
    EXPECT_EQ(later, 1);
    DestroyWindow(window);
}

TEST(DialogBase, NotifyAnswersReachTheDialogManagerThroughTheMessageResult) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    int calls = 0;
    dialog.AddMessageHookSimple(
        WM_NOTIFY,
        [](LWindow*, WPARAM, LPARAM, LMessageHook* hook) -> INT_PTR {
            ++*static_cast<int*>(hook->object);
            return CDRF_NOTIFYITEMDRAW;
        },
        &calls);
    NMHDR header = {dialog.Item(CountingDialog::kEdit), CountingDialog::kEdit,
                    static_cast<UINT>(NM_CUSTOMDRAW)};
    SendMessageW(window, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GetWindowLongPtrW(window, DWLP_MSGRESULT), CDRF_NOTIFYITEMDRAW);
    DestroyWindow(window);
}

TEST(DialogBase, ForwardedNotificationsBecomeCommands) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    dialog.commands.clear(); // the edit's focus notification
    dialog.ForwardNotifyAsCommand(CountingDialog::kEdit, NM_DBLCLK, 5001);
    dialog.ForwardCommandNotification(CountingDialog::kEdit, EN_CHANGE, 5002);
    NMHDR header = {dialog.Item(CountingDialog::kEdit), CountingDialog::kEdit,
                    static_cast<UINT>(NM_DBLCLK)};
    SendMessageW(window, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CountingDialog::kEdit, EN_CHANGE), 0);
    // The forwarded command first, then the window still sees the edit's own notification.
    std::vector<int> expected = {5001, 5002, CountingDialog::kEdit};
    EXPECT_EQ(dialog.commands, expected);
    DestroyWindow(window);
}

TEST(DialogBase, ChildPageStaticsTakeTheParentBackgroundTopLevelDialogsDoNot) {
    class Parent : public LWindow {
    public:
        INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_CTLCOLORSTATIC)
                return reinterpret_cast<INT_PTR>(GetStockObject(DKGRAY_BRUSH));
            return LWindow::WindowProc(message, wParam, lParam);
        }
    } parent;
    HWND parentWindow = CreateModelessTestDialog(&parent);
    ASSERT_NE(parentWindow, nullptr);
    // A child page and an owned pop-up of the same parent.
    LWindow page, popup;
    HWND windows[2] = {};
    const DWORD styles[2] = {WS_CHILD | WS_VISIBLE, WS_POPUP | WS_VISIBLE | WS_CAPTION};
    LWindow* objects[2] = {&page, &popup};
    for (int i = 0; i < 2; ++i) {
        HGLOBAL block = nullptr;
        ASSERT_TRUE(BuildDialogTemplate(styles[i], &block, 100, 50, nullptr, 0));
        windows[i] = CreateDialogIndirectParamW(
            GetModuleHandleW(nullptr), static_cast<DLGTEMPLATE*>(GlobalLock(block)), parentWindow,
            LWindow::DialogProc, reinterpret_cast<LPARAM>(objects[i]));
        GlobalUnlock(block);
        GlobalFree(block);
        ASSERT_NE(windows[i], nullptr);
    }
    const auto parentBrush = reinterpret_cast<LRESULT>(GetStockObject(DKGRAY_BRUSH));
    HDC dc = GetDC(windows[0]);
    EXPECT_EQ(SendMessageW(windows[0], WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0),
              parentBrush);
    EXPECT_NE(SendMessageW(windows[1], WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0),
              parentBrush);
    ReleaseDC(windows[0], dc);
    DestroyWindow(windows[1]);
    DestroyWindow(parentWindow);
}

TEST(DialogBase, HelpCountsHelpOpensAndOpensNothingWithoutAHelpAddress) {
    LShellOpenRecorder recorder;
    int before = ReadMachineSettingInt(L"Software", L"HelpOpens", 0);
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    SendMessageW(window, WM_COMMAND, IDHELP, 0);
    EXPECT_EQ(ReadMachineSettingInt(L"Software", L"HelpOpens", 0), before + 1);
    EXPECT_TRUE(recorder.opened.empty());

    SetHelpAddressBuilder([](const wchar_t* topic, wchar_t* out) {
        FormatStringW(out, 2084, L"https://help.example.test/%s.html", topic);
    });
    SendMessageW(window, WM_HELP, 0, 0);
    SetHelpAddressBuilder(nullptr);
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0], L"https://help.example.test/index.html");
    EXPECT_EQ(ReadMachineSettingInt(L"Software", L"HelpOpens", 0), before + 2);
    DestroyWindow(window);
}

TEST(BalloonTip, ClosesOnAKeyPress) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    dialog.ShowBalloonTip(CountingDialog::kEdit, L"Type a name.", TTI_WARNING, L"Name");
    HWND tip = dialog.BalloonTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(GetFocus(), dialog.Item(CountingDialog::kEdit));
    bool seenOpen = false;
    RunSoon(
        [&] {
            seenOpen = IsWindow(tip) && IsWindowVisible(tip);
            PostMessageW(dialog.Item(CountingDialog::kEdit), WM_KEYDOWN, 'A', 0);
        },
        200);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(tip); }, 5000));
    EXPECT_TRUE(seenOpen);
    EXPECT_EQ(dialog.BalloonTip(), nullptr);
    DestroyWindow(window);
}

TEST(BalloonTip, ClosesByItselfAfterFifteenSeconds) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    DWORD start = GetTickCount();
    dialog.ShowBalloonTip(CountingDialog::kEdit, L"Type a name.", TTI_INFO, nullptr);
    HWND tip = dialog.BalloonTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(tip); }, 25000));
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 14900u);
    EXPECT_EQ(dialog.BalloonTip(), nullptr);
    DestroyWindow(window);
}

TEST(BalloonTip, AQuitTakenByTheBalloonLoopIsPostedAgainWithItsExitCode) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    dialog.ShowBalloonTip(CountingDialog::kEdit, L"Type a name.", TTI_INFO, nullptr);
    HWND tip = dialog.BalloonTip();
    RunSoon([] { PostQuitMessage(37); }, 200);
    // Pump until the quit comes out again, as the program's main loop would see it.
    MSG msg = {};
    bool quit = false;
    DWORD start = GetTickCount();
    while (!quit && GetTickCount() - start < 5000) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT)
            quit = true;
        else
            DispatchMessageW(&msg);
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(msg.wParam, 37u);
    EXPECT_FALSE(IsWindow(tip));
    DestroyWindow(window);
}

TEST(DialogTemplate, LongTitlesGetABlockOfTheirSize) {
    std::wstring title(3000, L'x');
    HGLOBAL block = nullptr;
    ASSERT_TRUE(BuildDialogTemplate(WS_POPUP, &block, 10, 20, title.c_str(), 0));
    EXPECT_GE(GlobalSize(block), sizeof(DLGTEMPLATE) + (title.size() + 20) * sizeof(wchar_t));
    auto* dialog = static_cast<DLGTEMPLATE*>(GlobalLock(block));
    EXPECT_EQ(dialog->style, static_cast<DWORD>(WS_POPUP | DS_SETFONT));
    auto* words = reinterpret_cast<const wchar_t*>(dialog + 1) + 2;
    EXPECT_EQ(std::wstring(words), title);
    words += title.size() + 1;
    EXPECT_EQ(words[0], 8);
    EXPECT_STREQ(words + 1, L"MS Shell Dlg 2");
    GlobalUnlock(block);
    GlobalFree(block);
}

// Item keeps the handles it answered: each is answered again only while it is still this
// window's child of that id.
TEST(DialogBase, ItemAnswersTheChildOfThatIdAsItIsNow) {
    LWindow dialog, other;
    HWND window = CreateModelessTestDialog(&dialog);
    HWND otherWindow = CreateModelessTestDialog(&other);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(otherWindow, nullptr);
    auto makeChild = [&](int id) {
        return CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 40, 20, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                               nullptr);
    };
    HWND first = makeChild(301);
    EXPECT_EQ(dialog.Item(301), first);
    EXPECT_EQ(dialog.Item(365), nullptr); // 365 shares 301's slot
    HWND sharing = makeChild(365);
    EXPECT_EQ(dialog.Item(365), sharing);
    EXPECT_EQ(dialog.Item(301), first);
    // Destroyed and made again under the same id.
    DestroyWindow(first);
    EXPECT_EQ(dialog.Item(301), nullptr);
    HWND second = makeChild(301);
    EXPECT_EQ(dialog.Item(301), second);
    // Given a new id, or moved to another window.
    SetWindowLongPtrW(second, GWLP_ID, 302);
    EXPECT_EQ(dialog.Item(301), nullptr);
    EXPECT_EQ(dialog.Item(302), second);
    SetParent(second, otherWindow);
    EXPECT_EQ(dialog.Item(302), nullptr);
    EXPECT_EQ(other.Item(302), second);
    // The messages sent through it reach the child, and nothing is sent without one.
    dialog.SetControlText(365, L"kept");
    wchar_t text[260];
    EXPECT_EQ(dialog.GetControlText(365, text), 4);
    EXPECT_STREQ(text, L"kept");
    EXPECT_EQ(dialog.GetControlText(999, text), 0);
    EXPECT_STREQ(text, L"");
    EXPECT_EQ(dialog.SendToItem(999, WM_GETTEXTLENGTH, 0, 0), 0);
    DestroyWindow(otherWindow);
    DestroyWindow(window);
}
