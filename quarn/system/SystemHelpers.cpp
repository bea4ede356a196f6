#include "quarn/system/SystemHelpers.h"

#include "quarn/base/TextConvert.h"

#include "quarn/files/DataRoot.h"
#include "quarn/files/FolderTree.h"
#include "quarn/base/LString.h"
#include "quarn/system/HelpAddresses.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/system/ShellOpen.h"

#include <lm.h>
#include <mlang.h>
#include <objbase.h>
#include <shellapi.h>

#include <math.h>
#include <stdio.h>
#include <wchar.h>

bool IsUserAdministrator() {
    wchar_t name[UNLEN + 1];
    DWORD length = UNLEN + 1;
    if (!GetUserNameW(name, &length))
        return false;
    USER_INFO_1* info = nullptr;
    if (NetUserGetInfo(nullptr, name, 1, reinterpret_cast<BYTE**>(&info)) != NERR_Success)
        return false;
    bool admin = info->usri1_priv == USER_PRIV_ADMIN;
    NetApiBufferFree(info);
    return admin;
}

bool IsRunningAsAdmin() {
    // IsUserAnAdmin is exported by ordinal 680 only on some systems.
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    if (!shell)
        return false;
    using IsUserAnAdminFn = BOOL(WINAPI*)();
    auto isAdmin = reinterpret_cast<IsUserAnAdminFn>(
        reinterpret_cast<void*>(GetProcAddress(shell, MAKEINTRESOURCEA(680))));
    bool admin = isAdmin && isAdmin();
    FreeLibrary(shell);
    return admin;
}

bool IsWow64() {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

bool InitComForThread(bool* mustUninitialize) {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE: already initialised in this mode, which still has to be balanced.
    *mustUninitialize = SUCCEEDED(hr);
    return SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
}

static bool IsValidLocaleThroughMLang(const wchar_t* name) {
    static const CLSID kMultiLanguage = {
        0x275C23E2, 0x3747, 0x11D0, {0x9F, 0xEA, 0x00, 0xAA, 0x00, 0x3F, 0x86, 0x46}};
    static const IID kIMultiLanguage = {
        0x275C23E1, 0x3747, 0x11D0, {0x9F, 0xEA, 0x00, 0xAA, 0x00, 0x3F, 0x86, 0x46}};
    bool uninitialize = false;
    if (!InitComForThread(&uninitialize))
        return false;
    bool valid = false;
    IMultiLanguage* language = nullptr;
    if (SUCCEEDED(CoCreateInstance(kMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, kIMultiLanguage,
                                   reinterpret_cast<void**>(&language)))) {
        BSTR text = SysAllocString(name);
        LCID lcid = 0;
        if (text && language->GetLcidFromRfc1766(&lcid, text) == S_OK)
            valid = IsValidLocale(lcid, LCID_INSTALLED) != FALSE;
        SysFreeString(text);
        language->Release();
    }
    if (uninitialize)
        CoUninitialize();
    return valid;
}

bool IsValidEnglishLocale(const wchar_t* region) {
    if (!region || !*region || wcslen(region) > 16)
        return false;
    wchar_t name[32];
    FormatStringW(name, 32, L"%s-%s", L"en", region);
    using IsValidLocaleNameFn = BOOL(WINAPI*)(LPCWSTR);
    auto isValidLocaleName = reinterpret_cast<IsValidLocaleNameFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsValidLocaleName")));
    if (isValidLocaleName)
        return isValidLocaleName(name) != FALSE;
    return IsValidLocaleThroughMLang(name);
}

void GetCommandLineOptionFrom(int argc, wchar_t* const* argv, const wchar_t* option, wchar_t* out) {
    out[0] = 0;
    for (int i = 1; i < argc; ++i) {
        if (wcscmp(argv[i], option) == 0) {
            if (i + 1 < argc)
                CopyStringW(argv[i + 1], out, 260);
            return;
        }
    }
}

void GetCommandLineOption(const wchar_t* option, wchar_t* out) {
    // The entry's argument list when it has one (it may have shifted a mode switch away).
    if (g_arguments) {
        GetCommandLineOptionFrom(g_argumentCount, g_arguments, option, out);
        return;
    }
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    out[0] = 0;
    if (!argv)
        return;
    GetCommandLineOptionFrom(argc, argv, option, out);
    LocalFree(argv);
}

bool IsLogonStart() {
    if (g_arguments)
        return wcscmp(ArgumentAt(1), L"-logon") == 0;
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return false;
    bool logon = argc > 1 && wcscmp(argv[1], L"-logon") == 0;
    LocalFree(argv);
    return logon;
}

int StartProcessAndWaitIdle(const wchar_t* commandLine, int showCommand) {
    // CreateProcess may write into the command line.
    wchar_t line[520];
    CopyStringW(commandLine, line, 520);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        nullptr, &startup, &process))
        return 0;
    DWORD wait = WaitForInputIdle(process.hProcess, 20000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return wait == 0 ? 32 : 0;
}

bool CopyFileOverwrite(const wchar_t* from, const wchar_t* to) {
    return CopyFileW(from, to, FALSE) != FALSE;
}

LONG WriteUninstallEstimatedSize(HKEY root, DWORD sizeKb) {
    HKEY key = nullptr;
    LONG error =
        RegCreateKeyExW(root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane",
                        0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (error != ERROR_SUCCESS)
        return error;
    error = RegSetValueExW(key, L"EstimatedSize", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&sizeKb), sizeof sizeKb);
    RegCloseKey(key);
    return error;
}

bool RemoveCommonDataFolder() {
    wchar_t root[MAX_PATH];
    CopyStringW(DataRootFolder(), root, MAX_PATH);
    if (!root[0])
        return false;
    bool removed = RemoveFolderTreeRetry(root, 3000);
    // The maker's folder goes too when nothing else of the maker is left in it.
    wchar_t* slash = wcsrchr(root, L'\\');
    if (slash) {
        *slash = 0;
        RemoveDirectoryW(root);
    }
    return removed;
}

void FreeSecurityDescriptorParts(LSecurityDescriptorParts* parts) {
    if (parts->descriptor)
        HeapFree(GetProcessHeap(), 0, parts->descriptor);
    if (parts->extra)
        HeapFree(GetProcessHeap(), 0, parts->extra);
    if (parts->sid)
        FreeSid(parts->sid);
    if (parts->acl)
        LocalFree(parts->acl);
    *parts = LSecurityDescriptorParts();
}

bool OpenKnowledgeBaseArticle(int number) {
    LString address;
    BuildKnowledgeBaseUrl(number, address);
    return ShellOpenFile(address.Text());
}

double RoundDoubleHalfAwayFromZero(double x) {
    return x < 0 ? ceil(x - 0.5) : floor(x + 0.5);
}

float RoundHalfAwayFromZero(float x) {
    return x < 0 ? ceilf(x - 0.5f) : floorf(x + 0.5f);
}

bool IsPointInRect(int x, int y, const RECT& rect) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

void NoOp() {}

bool ReturnTrue() {
    return true;
}
