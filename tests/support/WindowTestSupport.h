#pragma once
// Helpers for window tests that run in-process under Wine and Xvfb: act inside modal loops,
// pump until something happens, find windows and read their controls, record what would have
// been opened, and save screenshots of the X display as test artifacts.

#include "quarn/system/ShellOpen.h"

#include <windows.h>

class LWindow;

#include <functional>
#include <string>
#include <vector>

// Runs the action on this thread once its message loop (a modal dialog's, a message box's)
// has run for the delay.
void RunSoon(std::function<void()> action, UINT delayMs = 100);
// Runs the action on the window with this title once a loop of this thread shows it (a modal
// dialog's loop, say); a test failure when it has not shown within the time.
void WhenWindowShows(const wchar_t* title, std::function<void(HWND)> action,
                     DWORD timeoutMs = 20000);
// Pumps this thread's messages until the condition holds; false after the time-out.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
void PumpFor(DWORD ms);

// Creates the dialog modeless from an in-memory template, as owners of modeless windows do.
HWND CreateModelessTestDialog(LWindow* object);
// The text of a tooltip's tool (the owner and the tool's id, a control handle for
// TTF_IDISHWND tools).
std::wstring ToolTipText(HWND tip, HWND owner, UINT_PTR toolId);

// The text and title of the balloon tip a window shows at a control ("" when none). Read at
// once after the action that shows it. Where the tooltip control does not hand out its title
// (Wine 8), the title reads as kTitleNotReadable.
std::wstring BalloonTextOf(HWND window, int controlId);
std::wstring BalloonTitleOf(HWND window, int controlId);
constexpr wchar_t kTitleNotReadable[] = L"<title not readable>";

// A visible top-level window of this process with that title, or null.
HWND FindProcessWindow(const wchar_t* title);
// The enabled and visible buttons of a window, in child order.
std::vector<HWND> ButtonsOf(HWND window);
std::wstring TextOf(HWND window);
// The captions of ButtonsOf, and the first of them with that caption (or null).
std::vector<std::wstring> CaptionsOf(HWND window);
HWND FindButton(HWND window, const wchar_t* caption);
// Clicks a button the way a user's click arrives: BM_CLICK.
void ClickButton(HWND button);

// Saves the whole X display as <CORVANE_ARTIFACTS>/<name>.png through ImageMagick's import,
// run as a Linux program through Wine's start /unix. False when no artifact folder is set or
// the file did not appear.
bool SaveScreenshot(const char* name);
// Only the part of the display in that rectangle (screen coordinates).
bool SaveScreenRectScreenshot(const RECT& screen, const char* name);
// The whole display with one window brought to the top first; the picture is awaited until on
// disk.
bool SaveWindowScreenshot(HWND window, const char* name);

// Replaces the shell opener while it lives and keeps what would have been opened.
class LShellOpenRecorder : public LShellOpener {
public:
    LShellOpenRecorder();
    ~LShellOpenRecorder() override;
    bool Open(const wchar_t* target) override;
    std::vector<std::wstring> opened;
};
