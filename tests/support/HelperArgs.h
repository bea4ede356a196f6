#pragma once
// The wide command-line arguments of a helper program (its main has no wide form without
// -municode).

#include <windows.h>
#include <shellapi.h>

struct HelperArgs {
    HelperArgs() { argv = CommandLineToArgvW(GetCommandLineW(), &argc); }
    ~HelperArgs() { LocalFree(argv); }
    HelperArgs(const HelperArgs&) = delete;
    HelperArgs& operator=(const HelperArgs&) = delete;

    int argc = 0;
    wchar_t** argv = nullptr;
};
