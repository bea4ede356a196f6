#include "quarn/system/RunningUnderWine.h"

#include <windows.h>

namespace {
enum class WineAnswer { Unknown, No, Yes };
WineAnswer g_underWine = WineAnswer::Unknown;
} // namespace

bool IsRunningUnderWine() {
    if (g_underWine == WineAnswer::Unknown) {
        bool found = false;
        if (HMODULE kernel = LoadLibraryW(L"kernel32.dll")) {
            found = GetProcAddress(kernel, "wine_get_unix_file_name") != nullptr;
            FreeLibrary(kernel);
        }
        g_underWine = found ? WineAnswer::Yes : WineAnswer::No;
    }
    return g_underWine == WineAnswer::Yes;
}
