#include "quarn/system/ShellOpen.h"

#include "quarn/files/LPaths.h"

#include <windows.h>
#include <shellapi.h>
#include <wchar.h>

namespace {

class LShellExecuteOpener : public LShellOpener {
public:
    bool Open(const wchar_t* target) override {
        auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, nullptr, target, nullptr, nullptr, SW_SHOWNORMAL));
        return result > 32;
    }
};

LShellExecuteOpener g_shellExecuteOpener;
LShellOpener* g_opener = &g_shellExecuteOpener;

bool StartsWithNoCase(const wchar_t* text, const wchar_t* prefix) {
    return _wcsnicmp(text, prefix, wcslen(prefix)) == 0;
}

// Characters that never belong in an address handed to the shell.
bool HasControlOrQuote(const wchar_t* text) {
    for (; *text; ++text) {
        if (*text < 0x20 || *text == 0x7F || *text == L'"')
            return true;
    }
    return false;
}

} // namespace

void SetShellOpener(LShellOpener* opener) {
    g_opener = opener ? opener : &g_shellExecuteOpener;
}

LShellOpener* GetShellOpener() {
    return g_opener;
}

bool ShellOpenFile(const wchar_t* target) {
    if (!target || !*target)
        return false;
    return g_opener->Open(target);
}

bool NormalizeWebAddress(const wchar_t* address, wchar_t* out, unsigned capacity) {
    if (!address || capacity == 0)
        return false;
    while (*address == L' ' || *address == L'\t')
        ++address;
    size_t length = wcslen(address);
    while (length > 0 && (address[length - 1] == L' ' || address[length - 1] == L'\t'))
        --length;
    if (length == 0)
        return false;
    wchar_t text[2100];
    if (length >= sizeof text / sizeof text[0])
        return false;
    wmemcpy(text, address, length);
    text[length] = 0;
    if (HasControlOrQuote(text) || wcschr(text, L' ') || wcschr(text, L'\\'))
        return false;

    const wchar_t* prefix = L"";
    const wchar_t* host = text;
    if (StartsWithNoCase(text, L"http://")) {
        host = text + 7;
    } else if (StartsWithNoCase(text, L"https://")) {
        host = text + 8;
    } else {
        // A scheme ("file:", "javascript:", "c:") or a path is not a web address; a bare host
        // ("www.example.com/page") is.
        const wchar_t* colon = wcschr(text, L':');
        const wchar_t* slash = wcschr(text, L'/');
        if (colon && (!slash || colon < slash)) {
            const wchar_t* port = colon + 1;
            bool digits = *port >= L'0' && *port <= L'9';
            while (*port >= L'0' && *port <= L'9')
                ++port;
            if (!digits || (*port && *port != L'/'))
                return false;
        }
        prefix = L"http://";
    }
    // The host must start at once: "http:///x", "http://\\server" and "//server" are refused.
    if (*host == 0 || *host == L'/' || *host == L'.' || *host == L'@')
        return false;
    if (wcslen(prefix) + length + 1 > capacity)
        return false;
    wcscpy(out, prefix);
    wcscat(out, text);
    return true;
}

bool OpenWebAddress(const wchar_t* address) {
    wchar_t url[2110];
    if (!NormalizeWebAddress(address, url, sizeof url / sizeof url[0]))
        return false;
    return g_opener->Open(url);
}

bool OpenLocalDocument(const wchar_t* path) {
    if (!path || wcslen(path) < 4 || HasControlOrQuote(path))
        return false;
    if (!IsLocalDrivePath(path))
        return false;
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    static const wchar_t* const kRunnable[] = {
        L".exe", L".com", L".bat", L".cmd", L".pif", L".scr",         L".cpl",    L".msi", L".msp",
        L".lnk", L".url", L".vbs", L".vbe", L".js",  L".jse",         L".wsf",    L".wsh", L".ps1",
        L".hta", L".jar", L".reg", L".inf", L".scf", L".application", L".gadget", nullptr};
    const wchar_t* dot = wcsrchr(path, L'.');
    const wchar_t* lastSlash = wcsrchr(path, L'\\');
    const wchar_t* lastForward = wcsrchr(path, L'/');
    if (lastForward > lastSlash)
        lastSlash = lastForward;
    if (dot && dot > lastSlash) {
        for (int i = 0; kRunnable[i]; ++i) {
            if (_wcsicmp(dot, kRunnable[i]) == 0)
                return false;
        }
    }
    return g_opener->Open(path);
}
