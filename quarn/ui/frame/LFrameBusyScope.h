#pragma once
// The frame's busy counter: held while a job or a nested message loop runs on the GUI thread
// under the main window (a progress dialog, the print preview). While any scope is held the
// frame defers its destruction, and the main window's reminders and exit commands wait.

class LFrameBusyScope {
public:
    LFrameBusyScope();
    ~LFrameBusyScope();
    LFrameBusyScope(const LFrameBusyScope&) = delete;
    LFrameBusyScope& operator=(const LFrameBusyScope&) = delete;
};

// True while any LFrameBusyScope is held.
bool IsFrameBusy();
