// Stands in for one of the maker's programs that the shell starts: writes the arguments it was
// given, one a line in UTF-8, into "arguments.txt" beside its own exe, and exits.
#include "support/HelperArgs.h"

#include <windows.h>

#include <string>

int main() {
    HelperArgs args;
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring record = exe;
    record = record.substr(0, record.find_last_of(L'\\') + 1) + L"arguments.txt";
    std::string text;
    for (int i = 1; i < args.argc; ++i) {
        char line[1024];
        int n = WideCharToMultiByte(CP_UTF8, 0, args.argv[i], -1, line, sizeof line, nullptr,
                                    nullptr);
        if (n > 0)
            text += std::string(line, n - 1) + "\n";
    }
    HANDLE file = CreateFileW(record.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
