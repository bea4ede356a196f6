#pragma once
// The short identifier of a crash: "<exception>-Win<major><minor>-<module>-<thread part>",
// where the thread part names the faulting thread by its breadcrumb tag and stage and, for
// the main (or service) thread, by the process stage.

#include "quarn/crash/CrashContextRecord.h"
#include "quarn/crash/ThreadBreadcrumbTable.h"

#include <windows.h>

// "AccessViolation", ...; null for codes the crash filter leaves to the system.
const wchar_t* CrashExceptionName(DWORD code);

// The main thread's stage: 0 in the message loop, 1 global initialisation, 2 GUI
// initialisation, 3 GUI destruction, 4 global destruction, else the command being handled.
struct LProcessStage {
    DWORD mainThreadId = 0;
    LONG stage = 1;
    UINT message = 0;
    LONG lastCommand = 0;
};

struct LCrashFacts {
    const wchar_t* exceptionName = L"";
    const wchar_t* moduleFileName = L"";
    DWORD threadId = 0;
    LProcessStage process;
    LCrashContextSnapshot context;
};

// Builds the identifier into out (capacity characters), reading the faulting thread's
// breadcrumb from the table.
void BuildCrashIdentifier(wchar_t* out, int capacity, const LCrashFacts& facts,
                          LThreadBreadcrumbTable& table);
