#include "quarn/crash/CrashDump.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"
#include "quarn/files/SpecialFolders.h"

#include <dbghelp.h>

namespace {

wchar_t g_folder[MAX_PATH] = {};

using MiniDumpWriteDumpFn = BOOL(WINAPI*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE,
                                           PMINIDUMP_EXCEPTION_INFORMATION,
                                           PMINIDUMP_USER_STREAM_INFORMATION,
                                           PMINIDUMP_CALLBACK_INFORMATION);
using SymGetOptionsFn = DWORD(WINAPI*)();
using SymSetOptionsFn = DWORD(WINAPI*)(DWORD);
using SymInitializeWFn = BOOL(WINAPI*)(HANDLE, PCWSTR, BOOL);
using SymCleanupFn = BOOL(WINAPI*)(HANDLE);

template <typename Fn> Fn Export(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The dump needs the modules' list, not their symbols. Without a symbol session of its own
// the dump opens one that enters every loaded module and reads its debug information first:
// under Wine 20 to 40 seconds before the crashed process could end (2 seconds with this one,
// which enters none and loads nothing until asked).
bool OpenDeferredSymbolSession(HMODULE dbghelp, HANDLE process) {
    auto getOptions = Export<SymGetOptionsFn>(dbghelp, "SymGetOptions");
    auto setOptions = Export<SymSetOptionsFn>(dbghelp, "SymSetOptions");
    auto initialize = Export<SymInitializeWFn>(dbghelp, "SymInitializeW");
    if (!getOptions || !setOptions || !initialize)
        return false;
    setOptions(getOptions() | SYMOPT_DEFERRED_LOADS);
    return initialize(process, nullptr, FALSE) != FALSE;
}

} // namespace

void SetCrashDumpFolder(const wchar_t* folder) {
    CopyStringW(folder ? folder : L"", g_folder, MAX_PATH);
}

bool GetCrashDumpPath(wchar_t* out) {
    wchar_t folder[MAX_PATH];
    if (g_folder[0])
        CopyStringW(g_folder, folder, MAX_PATH);
    else if (!GetAppDataFolder(folder))
        return false;
    JoinPath(out, folder, L"Corvane", L".dmp");
    return true;
}

bool WriteCrashDump(EXCEPTION_POINTERS* exception) {
    wchar_t path[MAX_PATH];
    if (!GetCrashDumpPath(path))
        return false;
    HMODULE dbghelp = LoadLibraryW(L"dbghelp.dll");
    if (!dbghelp)
        return false;
    auto writeDump = Export<MiniDumpWriteDumpFn>(dbghelp, "MiniDumpWriteDump");
    bool written = false;
    bool symbols = writeDump && OpenDeferredSymbolSession(dbghelp, GetCurrentProcess());
    if (writeDump) {
        HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            MINIDUMP_EXCEPTION_INFORMATION info = {};
            info.ThreadId = GetCurrentThreadId();
            info.ExceptionPointers = exception;
            info.ClientPointers = FALSE;
            written = writeDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal,
                                exception ? &info : nullptr, nullptr, nullptr) != FALSE;
            CloseHandle(file);
        }
    }
    if (symbols) {
        if (auto cleanup = Export<SymCleanupFn>(dbghelp, "SymCleanup"))
            cleanup(GetCurrentProcess());
    }
    FreeLibrary(dbghelp);
    return written;
}
