#include "quarn/system/ProcessGlobals.h"

#include <shellapi.h>

HINSTANCE g_instance = nullptr;
wchar_t** g_arguments = nullptr;
int g_argumentCount = 0;

namespace {
// The splitter's block, which the argument pointers point into.
wchar_t** g_splitBlock = nullptr;
volatile bool g_serviceMode = false;
} // namespace

bool SplitProcessCommandLine(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** split = CommandLineToArgvW(commandLine, &count);
    if (!split)
        return false;
    wchar_t** list = new wchar_t*[count + 1];
    for (int i = 0; i < count; ++i)
        list[i] = split[i];
    list[count] = nullptr;
    delete[] g_arguments;
    if (g_splitBlock)
        LocalFree(g_splitBlock);
    g_splitBlock = split;
    g_arguments = list;
    g_argumentCount = count;
    return true;
}

const wchar_t* ArgumentAt(int i) {
    return i >= 0 && i < g_argumentCount ? g_arguments[i] : L"";
}

void ShiftArguments() {
    if (g_argumentCount < 2)
        return;
    for (int i = 1; i < g_argumentCount - 1; ++i)
        g_arguments[i] = g_arguments[i + 1];
    g_arguments[g_argumentCount - 1] = nullptr;
    --g_argumentCount;
}

bool IsServiceMode() {
    return g_serviceMode;
}

void SetServiceMode() {
    g_serviceMode = true;
}
