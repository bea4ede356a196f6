#pragma once
// The balloon tips that dialogs show at a control for a refused entry, as a window test reads
// them.

#include <windows.h>

#include <string>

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
