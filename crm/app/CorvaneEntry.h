#pragma once
// The executable's entry: reads the command line, runs exactly one mode and answers the
// process exit code. wWinMain calls it with the process's own command line; tests call it
// with their own command lines and handlers.

#include "crm/app/EntryHandlers.h"
#include "quarn/system/InstanceWindow.h"

#include <windows.h>

class CorvaneEntry {
public:
    // The identity is that of the running copies this start activates or closes; tests give
    // one of their own so they never touch a real instance.
    explicit CorvaneEntry(EntryHandlers& handlers,
                          const LInstanceWindowIdentity& identity = kCorvaneInstance)
        : m_handlers(handlers), m_identity(identity) {}

    // 0 for every path except "-setaccount" (1 when the account was set), "-firewall" and
    // "-installer" (1 when they failed or were cancelled).
    int Run(HINSTANCE instance, const wchar_t* commandLine);

private:
    // The first switch group; true when a switch was handled (exit code in *exitCode).
    bool RunFirstGroup(int* exitCode);
    bool RunSecondGroup(int* exitCode);
    int StartDesktop();

    EntryHandlers& m_handlers;
    const LInstanceWindowIdentity& m_identity;
};

// The process asks for real pixels on high-DPI screens (once; nothing when the system
// lacks the call).
void MakeProcessDpiAware();
