#include "support/WindowTestSupport.h"

#include "quarn/ui/DataFolderPrompt.h"
#include "quarn/ui/LChoiceDialog.h"
#include "quarn/ui/MessageBoxes.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kTitle[] = L"Corvane question";

// Presses Escape in the box the way the keyboard does: a key-down on the focused control,
// which the dialog loop turns into IDCANCEL.
void PressEscape(HWND box) {
    HWND focus = GetFocus();
    PostMessageW(focus ? focus : box, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(focus ? focus : box, WM_KEYUP, VK_ESCAPE, 0xC0010001);
}

// Runs the check once the box with the title is up.
void WhenBoxShows(std::function<void(HWND)> check) {
    RunSoon([check] {
        HWND box = nullptr;
        PumpUntil([&] { return (box = FindProcessWindow(kTitle)) != nullptr; }, 20000);
        ASSERT_NE(box, nullptr);
        PumpFor(200);
        check(box);
    });
}

class ClassicPath {
public:
    ClassicPath() { SetTaskDialogHidden(true); }
    ~ClassicPath() { SetTaskDialogHidden(false); }
};

} // namespace

TEST(MessageBoxes, TaskDialogsExistOnThisSystem) {
    EXPECT_NE(GetTaskDialogIndirect(), nullptr);
}

TEST(MessageBoxes, AskYesNoHasExactlyItsTwoCaptionsAndEscapeDoesNothing) {
    std::vector<std::wstring> captions;
    bool openAfterEscape = false;
    WhenBoxShows([&](HWND box) {
        captions = CaptionsOf(box);
        SaveScreenshot("message-box-ask-yes-no");
        PressEscape(box);
        PumpFor(400);
        openAfterEscape = IsWindow(box) && IsWindowVisible(box);
        ClickButton(ButtonsOf(box).at(0));
    });
    bool first = AskYesNo(L"Continue in Background", nullptr, L"The program keeps running.", kTitle,
                          L"Close Program");
    std::vector<std::wstring> expected = {L"Continue in Background", L"Close Program"};
    EXPECT_EQ(captions, expected);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(first);
}

TEST(MessageBoxes, AskYesNoAnswersFalseForTheSecondButton) {
    WhenBoxShows([](HWND box) { ClickButton(ButtonsOf(box).at(1)); });
    EXPECT_FALSE(AskYesNo(L"Keep", nullptr, L"Keep the record?", kTitle, L"Discard"));
}

TEST(MessageBoxes, AskYesNoCancelAnswersCancelToEscape) {
    std::vector<std::wstring> captions;
    WhenBoxShows([&](HWND box) {
        captions = CaptionsOf(box);
        PressEscape(box);
    });
    EXPECT_EQ(AskYesNoCancel(L"Save", nullptr, L"Save the changes?", kTitle, L"Don't Save"),
              IDCANCEL);
    std::vector<std::wstring> expected = {L"Save", L"Don't Save", L"Cancel"};
    EXPECT_EQ(captions, expected);
}

TEST(MessageBoxes, ClassicPathRenamesAndWidensItsButtons) {
    ClassicPath classic;
    std::vector<std::wstring> captions;
    std::vector<int> widths;
    WhenBoxShows([&](HWND box) {
        for (HWND button : ButtonsOf(box)) {
            captions.push_back(TextOf(button));
            RECT rect;
            GetWindowRect(button, &rect);
            widths.push_back(rect.right - rect.left);
        }
        SaveScreenshot("message-box-classic");
        ClickButton(GetDlgItem(box, IDNO));
    });
    bool first = AskYesNo(L"Continue in Background", nullptr, L"The program keeps running.", kTitle,
                          L"Close Program");
    EXPECT_FALSE(first);
    std::vector<std::wstring> expected = {L"Continue in Background", L"Close Program"};
    EXPECT_EQ(captions, expected);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_EQ(widths[0], widths[1]);
    EXPECT_GT(widths[0], 100);
}

TEST(MessageBoxes, ClassicPathKeepsTheStandardIdsOfYesNoCancel) {
    ClassicPath classic;
    WhenBoxShows([](HWND box) { ClickButton(GetDlgItem(box, IDNO)); });
    EXPECT_EQ(AskYesNoCancel(L"Save", nullptr, L"Save the changes?", kTitle, L"Don't Save"), IDNO);
}

TEST(DataFolderPrompt, NoKeepsTheDataRoot) {
    std::vector<std::wstring> captions;
    std::wstring title;
    RunSoon([&] {
        HWND box = nullptr;
        PumpUntil([&] { return (box = FindProcessWindow(L"Confirm Delete Data Folders")); }, 20000);
        ASSERT_NE(box, nullptr);
        captions = CaptionsOf(box);
        ClickButton(ButtonsOf(box).at(1));
    });
    EXPECT_FALSE(OfferDeleteDataFolders(nullptr));
    std::vector<std::wstring> expected = {L"Delete All", L"No"};
    EXPECT_EQ(captions, expected);
}

namespace {

const LChoice kChoices[] = {{11, L"Rate the program", L"Tell us what you think."},
                            {12, L"Remind me later", nullptr},
                            {13, L"Never ask again", L""},
                            {0, nullptr, nullptr}};

HWND VerificationBox(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM data) -> BOOL {
            if (TextOf(child) == L"Show this dialog again") {
                *reinterpret_cast<HWND*>(data) = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

TEST(ChoiceDialog, TaskDialogReportsTheChoiceAndTheClearedShowAgainBox) {
    LChoiceDialog dialog(nullptr, kTitle, L"How was your experience?", L"Pick one.", kChoices, 12,
                         false);
    dialog.showVerification = true;
    WhenBoxShows([](HWND box) {
        HWND check = VerificationBox(box);
        ASSERT_NE(check, nullptr);
        ClickButton(check);
        PumpFor(100);
        ClickButton(GetDlgItem(box, 11));
    });
    EXPECT_EQ(dialog.Show(), 11);
    EXPECT_FALSE(dialog.verificationChecked);
}

TEST(ChoiceDialog, TaskDialogCloseButtonAndCancelAnswerMinusOne) {
    for (bool useClose : {true, false}) {
        LChoiceDialog dialog(nullptr, kTitle, L"How was your experience?", nullptr, kChoices, 12,
                             useClose);
        WhenBoxShows([useClose](HWND box) {
            HWND button = GetDlgItem(box, useClose ? IDCLOSE : IDCANCEL);
            ASSERT_NE(button, nullptr);
            ClickButton(button);
        });
        EXPECT_EQ(dialog.Show(), -1) << (useClose ? "Close" : "Cancel");
    }
}

TEST(ChoiceDialog, TemplatePathReportsTheChoiceAndTheClearedShowAgainBox) {
    ClassicPath classic;
    LChoiceDialog dialog(nullptr, kTitle, L"How was your experience?", L"Pick one.", kChoices, 12,
                         false);
    dialog.showVerification = true;
    bool defaultChecked = false;
    WhenBoxShows([&](HWND box) {
        defaultChecked = IsDlgButtonChecked(box, LChoiceDialog::kFirstChoiceId + 1) == BST_CHECKED;
        SaveScreenshot("choice-dialog-template");
        ClickButton(GetDlgItem(box, LChoiceDialog::kVerificationId));
        ClickButton(GetDlgItem(box, LChoiceDialog::kFirstChoiceId + 2));
        ClickButton(GetDlgItem(box, IDOK));
    });
    EXPECT_EQ(dialog.Show(), 13);
    EXPECT_TRUE(defaultChecked);
    EXPECT_FALSE(dialog.verificationChecked);
}

TEST(ChoiceDialog, TemplatePathNotCancellableRefusesCancel) {
    ClassicPath classic;
    LChoiceDialog dialog(nullptr, kTitle, L"Pick one", nullptr, kChoices, 11, false);
    dialog.cancellable = false;
    bool openAfterCancel = false;
    WhenBoxShows([&](HWND box) {
        EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
        SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
        openAfterCancel = IsWindow(box) != FALSE;
        ClickButton(GetDlgItem(box, IDOK));
    });
    EXPECT_EQ(dialog.Show(), 11);
    EXPECT_TRUE(openAfterCancel);
}
