#include "crm/app/CrashFilter.h"

#include "quarn/crash/CrashDump.h"
#include "quarn/crash/CrashIdentifier.h"
#include "quarn/crash/RunLockFile.h"
#include "quarn/files/LPaths.h"
#include "quarn/log/LLog.h"
#include "quarn/net/ErrorMailer.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/ui/frame/LMainFrame.h"

namespace {

volatile LONG g_handlingCrash = 0;
DWORD g_mainThreadId = 0;

constexpr wchar_t kServiceTerminated[] =
    L"Corvane Customer Database Service has unexpectedly terminated!";
constexpr DWORD kMailerWait = 30000;

void FaultingModuleName(const void* address, wchar_t* out) {
    out[0] = 0;
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return;
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileNameW(module, path, MAX_PATH))
        GetFileNamePart(out, path);
}

LProcessStage CurrentProcessStage(const LCrashContextSnapshot& context) {
    LProcessStage stage;
    stage.mainThreadId = context.serviceThreadId ? context.serviceThreadId : g_mainThreadId;
    stage.stage = GetRunPhase();
    stage.message = GetFrameDispatchedMessage();
    stage.lastCommand = GetLastFrameCommand();
    return stage;
}

void ReportServiceCrash(const wchar_t* identifier) {
    WriteSetting(kCrashSection, kServiceCrashValue, identifier);
    LogPrintf(L"%s", kServiceTerminated);
    LogErrorPrintf(L"XI: %s", identifier);
    if (IsErrorEmailOn()) {
        ErrorMailerThread& mailer = GetErrorMailer();
        mailer.QueueErrorEmailAtOnce(kServiceTerminated);
        mailer.WaitFinished(kMailerWait);
    }
}

} // namespace

LONG WINAPI CrashFilter(EXCEPTION_POINTERS* exception) {
    WriteCrashDump(exception);
    GetRunLockFile().DeleteRunLockFile();
    const EXCEPTION_RECORD* record = exception ? exception->ExceptionRecord : nullptr;
    const wchar_t* name = record ? CrashExceptionName(record->ExceptionCode) : nullptr;
    if (!name)
        return EXCEPTION_CONTINUE_SEARCH;
    if (InterlockedExchange(&g_handlingCrash, 1) != 0)
        return EXCEPTION_CONTINUE_SEARCH;

    wchar_t module[MAX_PATH];
    FaultingModuleName(record->ExceptionAddress, module);
    LCrashFacts facts;
    facts.exceptionName = name;
    facts.moduleFileName = module;
    facts.threadId = GetCurrentThreadId();
    facts.context = GetCrashContextRecord().Snapshot();
    facts.process = CurrentProcessStage(facts.context);
    wchar_t identifier[600];
    BuildCrashIdentifier(identifier, 600, facts, GetThreadBreadcrumbTable());

    // No window in a crashed process: the next start offers the report.
    if (IsServiceMode())
        ReportServiceCrash(identifier);
    else
        WriteSetting(kCrashSection, kDesktopCrashValue, identifier);
    TerminateProcess(GetCurrentProcess(), 1);
    return EXCEPTION_EXECUTE_HANDLER;
}

void InstallCrashFilter() {
    SetThreadBreadcrumbs(&GetThreadBreadcrumbTable());
    SetCrashContext(&GetCrashContextRecord());
    g_mainThreadId = GetCurrentThreadId();
    SetFrameRunPhase(kRunPhaseGlobalInit);
    SetUnhandledExceptionFilter(CrashFilter);
}
