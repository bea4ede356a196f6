#pragma once
// Driving a dialog by its window handle the way a user does: buttons by caption, control
// texts, OK and commands (the balloon readers are in WindowTestSupport).

#include "WindowTestSupport.h"

#include <windows.h>

#include <string>

// Clicks the enabled button of the window whose text is the caption; false when none.
bool ClickButtonWithText(HWND window, const wchar_t* caption);
void SetItemText(HWND dialog, int id, const wchar_t* text);
void PressOk(HWND dialog);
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
