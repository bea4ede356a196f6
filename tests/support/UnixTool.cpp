#include "UnixTool.h"

#include "TempFolder.h"

#include <windows.h>

namespace {

using SpawnFn = LONG(CDECL*)(char* const argv[], int wait);
using UnixNameFn = char*(CDECL*)(const wchar_t*);

SpawnFn Spawner() {
    return reinterpret_cast<SpawnFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
}

std::wstring TempPath(const wchar_t* prefix) {
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, prefix, 0, file);
    return file;
}

} // namespace

std::string UnixPath(const std::wstring& windowsPath) {
    auto toUnix = reinterpret_cast<UnixNameFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return std::string();
    char* path = toUnix(windowsPath.c_str());
    if (!path)
        return std::string();
    std::string result(path);
    HeapFree(GetProcessHeap(), 0, path);
    return result;
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int RunUnixShell(const std::string& command, std::string* output) {
    SpawnFn spawn = Spawner();
    if (!spawn)
        return -1;
    std::wstring capture = TempPath(L"out");
    std::string line = command + " >" + ShellQuote(UnixPath(capture)) + " 2>&1";
    char shell[] = "/bin/sh", flag[] = "-c";
    char* argv[] = {shell, flag, const_cast<char*>(line.c_str()), nullptr};
    int status = int(spawn(argv, 1));
    if (output)
        *output = ReadWholeFile(capture);
    DeleteFileW(capture.c_str());
    return status;
}

bool HasUnixProgram(const char* name) {
    return RunUnixShell(std::string("command -v ") + name) == 0;
}

std::string FileHashAndSize(const std::wstring& windowsPath) {
    std::string file = ShellQuote(UnixPath(windowsPath)), out;
    RunUnixShell("printf '%s %s' \"$(sha256sum < " + file + " | cut -d' ' -f1)\" \"$(stat -c %s " +
                     file + ")\"",
                 &out);
    return out;
}
