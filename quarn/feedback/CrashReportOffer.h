#pragma once
// The offer to report a crash of the background service, whose crash handler records a short
// identifier in Errors\Exception.

#include <windows.h>

#include <cstddef>

class LFrameScheduledTasks;

// Takes the recorded identifier: empties the value and reads it back, under a mutex shared by
// every copy of the program, so that of two copies starting at once only one takes it. False
// when none was recorded or another copy took it.
bool TakeRecordedException(wchar_t* text, size_t capacity);
// When an identifier is recorded: brings the window up (restored or maximised as it was, in
// front), deletes the survey's task and asks; "Report Bug" opens the bug page with the
// identifier.
void OfferCrashReport(HWND window, LFrameScheduledTasks& tasks);
