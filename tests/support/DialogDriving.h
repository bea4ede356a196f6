#pragma once
// Driving a dialog by its window handle the way a user does: buttons by caption, control
// texts, OK, commands, and the balloon tips a dialog shows at its controls.

#include <windows.h>

#include <string>

// Clicks the enabled button of the window whose text is the caption; false when none.
bool ClickButtonWithText(HWND window, const wchar_t* caption);
void SetItemText(HWND dialog, int id, const wchar_t* text);
void PressOk(HWND dialog);
// The text and title of the balloon tip a window shows at a control ("" when none). Read at
// once after the action that shows it. Where the tooltip control does not hand out its title
// (Wine 8), the title reads as kTitleNotReadable.
std::wstring BalloonTextOf(HWND window, int controlId);
std::wstring BalloonTitleOf(HWND window, int controlId);
constexpr wchar_t kTitleNotReadable[] = L"<title not readable>";
// Checks the title where the platform lets it be read.
#define EXPECT_BALLOON_TITLE(actual, expected)                                                     \
    do {                                                                                           \
        std::wstring title_ = (actual);                                                            \
        if (title_ != kTitleNotReadable)                                                           \
            EXPECT_EQ(title_, expected);                                                           \
    } while (0)
// Sends a command to a window as a control's notification would.
void SendCommand(HWND window, int id, int notification = 0);
// The texts of a window's static controls, one a line: what a message box says.
std::wstring StaticTextsOf(HWND window);
