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
    auto writeDump = reinterpret_cast<MiniDumpWriteDumpFn>(
        reinterpret_cast<void*>(GetProcAddress(dbghelp, "MiniDumpWriteDump")));
    bool written = false;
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
    FreeLibrary(dbghelp);
    return written;
}
