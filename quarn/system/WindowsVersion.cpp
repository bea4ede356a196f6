#include "quarn/system/WindowsVersion.h"

#include <windows.h>
#include <shlwapi.h>

namespace {
// Set before the threads that read it start; 0 reports the system's version.
unsigned g_seamMajor = 0;
unsigned g_seamMinor = 0;
} // namespace

void SetWindowsVersionSeam(unsigned major, unsigned minor) {
    g_seamMajor = major;
    g_seamMinor = minor;
}

void GetWindowsVersion(unsigned* major, unsigned* minor) {
    if (g_seamMajor != 0) {
        *major = g_seamMajor;
        *minor = g_seamMinor;
        return;
    }
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&info);
#pragma GCC diagnostic pop
    *major = info.dwMajorVersion;
    *minor = info.dwMinorVersion;
}

static bool VersionAbove(unsigned major, unsigned minor, bool orEqual) {
    unsigned m, n;
    GetWindowsVersion(&m, &n);
    if (m != major)
        return m > major;
    return orEqual ? n >= minor : n > minor;
}

bool IsWindowsVistaOrLater() {
    return VersionAbove(6, 0, true);
}
bool IsWindows7OrLater() {
    return VersionAbove(6, 1, true);
}
bool IsWindows8OrLater() {
    return VersionAbove(6, 1, false);
}

bool IsWindowsXP() {
    unsigned m, n;
    GetWindowsVersion(&m, &n);
    return m == 5 && n == 1;
}

bool IsWindowsVersionAtLeast(unsigned major, unsigned minor) {
    OSVERSIONINFOEXW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    DWORDLONG mask = 0;
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMINOR, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&info,
                              VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR |
                                  VER_SERVICEPACKMINOR,
                              mask) != FALSE;
}

bool UsesCommonControls6() {
    // 0 unknown, 1 no, 2 yes; the answer does not change within a process.
    static int cached = 0;
    if (cached == 0) {
        cached = 1;
        HMODULE comctl = LoadLibraryW(L"comctl32.dll");
        auto getVersion = comctl ? reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void*>(
                                       GetProcAddress(comctl, "DllGetVersion")))
                                 : nullptr;
        DLLVERSIONINFO info = {};
        info.cbSize = sizeof info;
        if (getVersion && SUCCEEDED(getVersion(&info)) && info.dwMajorVersion >= 6)
            cached = 2;
        if (comctl)
            FreeLibrary(comctl);
    }
    return cached == 2;
}
