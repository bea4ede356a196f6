// Holds a file open without sharing for a while, as a backup tool or the other Corvane process
// would: hold_file <path> <milliseconds>. Exits 0 after closing it, 1 when it could not open it.
#include <windows.h>

#include "support/HelperArgs.h"

#include <cwchar>

int main() {
    HelperArgs args;
    int argc = args.argc;
    wchar_t** argv = args.argv;
    if (argc < 3)
        return 2;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    Sleep(static_cast<DWORD>(_wtoi(argv[2])));
    CloseHandle(file);
    return 0;
}
