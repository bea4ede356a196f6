#include <winsock2.h> // before windows.h, for the HTTP client

#include "quarn/install/ComponentDownload.h"

#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/install/InstallParts.h"
#include "quarn/net/HttpClient.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/net/NetAddress.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ElevatedProcess.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/system/WindowsVersion.h"

#include <sddl.h>

#include <cwchar>
#include <cwctype>

namespace {

LConnectivityTest g_connectivity = nullptr;
LElevatedCopyStarter g_elevatedStarter = nullptr;

// Only the system and administrators may write to the service's download folder.
constexpr wchar_t kServiceFolderSecurity[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

HANDLE StartElevatedCopy(const wchar_t* parameters) {
    LElevatedProcess copy;
    if (!copy.Start(parameters))
        return nullptr;
    HANDLE process = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), copy.Handle(), GetCurrentProcess(), &process, 0,
                         FALSE, DUPLICATE_SAME_ACCESS))
        return nullptr;
    return process;
}

class HandleScope {
public:
    explicit HandleScope(HANDLE handle) : m_handle(handle) {}
    ~HandleScope() {
        if (m_handle)
            CloseHandle(m_handle);
    }
    HandleScope(const HandleScope&) = delete;
    HandleScope& operator=(const HandleScope&) = delete;
    HANDLE Get() const { return m_handle; }
    void Reset(HANDLE handle) {
        if (m_handle)
            CloseHandle(m_handle);
        m_handle = handle;
    }

private:
    HANDLE m_handle;
};

// Deletes the downloaded file and its folder on every way out.
class DownloadFolderScope {
public:
    DownloadFolderScope() = default;
    ~DownloadFolderScope() {
        if (!file.IsEmpty())
            DeleteFileW(file.Text());
        if (!folder.IsEmpty())
            RemoveDirectoryW(folder.Text());
    }
    DownloadFolderScope(const DownloadFolderScope&) = delete;
    DownloadFolderScope& operator=(const DownloadFolderScope&) = delete;

    LString folder;
    LString file;
};

bool CreateDownloadFolder(const wchar_t* path) {
    if (!IsServiceMode())
        return CreateDirectoryW(path, nullptr) != FALSE;
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof attributes;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            kServiceFolderSecurity, SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr))
        return false;
    bool made = CreateDirectoryW(path, &attributes) != FALSE;
    LocalFree(attributes.lpSecurityDescriptor);
    return made;
}

bool TemporaryRoot(wchar_t* out, size_t capacity) {
    if (IsServiceMode()) {
        UINT n = GetWindowsDirectoryW(out, UINT(capacity));
        if (n == 0 || n + 7 >= capacity)
            return false;
        wcscat(out, L"\\Temp\\");
        return true;
    }
    DWORD n = GetTempPathW(DWORD(capacity), out);
    return n != 0 && n < capacity;
}

LWaitResult Download(LJobContext& job, const wchar_t* setupName, const wchar_t* path,
                     bool fromNotifyHost) {
    LString url;
    MakerComponentUrl(url, setupName, fromNotifyHost);
    LUtf8Temp narrow(url.Text());
    return HttpDownloadToFile(job, narrow.Text(), path, true);
}

bool IsNonEmptyFile(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    return GetFileAttributesExW(path, GetFileExInfoStandard, &data) &&
           !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (data.nFileSizeLow != 0 || data.nFileSizeHigh != 0);
}

// The elevated copy runs the installer and sets the shared event when it ended. The wait
// also watches the copy, so a copy that ends without the event (the installer did not start)
// ends the wait instead of leaving it to the user's Cancel.
int RunInstallerElevated(LJobContext& job, const wchar_t* path) {
    DWORD self = GetCurrentProcessId();
    wchar_t name[64];
    FormatSharedEventName(name, 64, self);
    HandleScope event(CreateEventW(nullptr, TRUE, FALSE, name));
    if (!event.Get())
        return 2;
    LString parameters;
    parameters.FormatEscaped(L"-installcomponent \"%s\" %u", path, unsigned(self));
    HandleScope copy((g_elevatedStarter ? g_elevatedStarter : StartElevatedCopy)(parameters.Text()));
    if (!copy.Get())
        return 2;
    LWaitHandles handles;
    handles.Add(event.Get());
    handles.Add(copy.Get());
    LWaitResult result = job.WaitMany(handles, INFINITE);
    if (result == kWaitCancelled)
        return 1;
    return IsEventSignalled(event.Get()) ? 0 : 2;
}

} // namespace

const wchar_t* InstallSourceCode(int source) {
    switch (source) {
    case 0:
        return L"rp";
    case 1:
        return L"su";
    case 2:
        return L"co";
    case 3:
        return L"ie";
    case 4:
        return L"re";
    case 5:
        return L"fi";
    case 7:
        return L"ad";
    case 8:
        return L"pn";
    default:
        return L"dl";
    }
}

bool IsPlainName(const wchar_t* name) {
    if (!name || !*name)
        return false;
    size_t n = 0;
    for (; name[n]; ++n) {
        wchar_t c = name[n];
        bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
                     (c >= L'0' && c <= L'9') || c == L'-' || c == L'_';
        if (!plain || n >= 64)
            return false;
    }
    return true;
}

void ComponentPageUrl(const wchar_t* setupName, wchar_t* out, size_t capacity) {
    LString url;
    MakerComponentUrl(url, setupName, false);
    swprintf(out, capacity, L"%ls", url.Text());
}

void OpenComponentPage(const wchar_t* setupName) {
    wchar_t url[512];
    ComponentPageUrl(setupName, url, 512);
    ShellOpenFile(url);
}

bool ComponentsInstallElevated() {
    return ReadSettingBool(L"Settings", L"InstalledByAdmin", false);
}

void FormatSharedEventName(wchar_t* out, size_t capacity, DWORD processId) {
    swprintf(out, capacity, L"Global\\VantorSharedEvent%u", unsigned(processId));
}

void SetComponentConnectivityTest(LConnectivityTest test) {
    g_connectivity = test;
}

void SetElevatedCopyStarter(LElevatedCopyStarter starter) {
    g_elevatedStarter = starter;
}

bool MakeComponentDownloadFolder(LString& folder) {
    wchar_t root[MAX_PATH];
    if (!TemporaryRoot(root, MAX_PATH))
        return false;
    DWORD thread = GetCurrentThreadId();
    for (unsigned n = 1; n < 10000; ++n) {
        folder.FormatEscaped(L"%sCorvane-%u-%u", root, unsigned(thread), n);
        if (GetFileAttributesW(folder.Text()) != INVALID_FILE_ATTRIBUTES)
            continue;
        if (CreateDownloadFolder(folder.Text()))
            return true;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    folder.Clear();
    return false;
}

int RunComponentInstaller(LJobContext& job, const wchar_t* path, DWORD eventId,
                          const wchar_t* sourceCode) {
    HandleScope event(nullptr);
    if (eventId != 0) {
        wchar_t name[64];
        FormatSharedEventName(name, 64, eventId);
        event.Reset(CreateEventW(nullptr, TRUE, FALSE, name));
        if (!event.Get())
            return 2;
    }
    wchar_t code[8] = L"dl";
    if (sourceCode && IsPlainName(sourceCode) && wcslen(sourceCode) < 8)
        wcscpy(code, sourceCode);
    wchar_t arguments[64];
    swprintf(arguments, 64, L"-LQUIET -instby %lsCorvane", code);

    // The installer inherits the environment: it keeps quiet.
    SetEnvironmentVariableW(L"LQUIET", L"1");
    HANDLE started = nullptr;
    bool ok = GetInstallParts().trustedSetup->StartTrustedSetupFile(path, arguments, false,
                                                                   &started);
    DWORD error = GetLastError();
    SetEnvironmentVariableW(L"LQUIET", nullptr);
    if (!ok)
        return error == ERROR_CANCELLED ? 1 : 2;
    HandleScope installer(started);
    // Done means the installer has ended, not that it first became idle.
    LWaitResult waited = installer.Get() ? job.Wait(installer.Get(), kComponentInstallerWaitMs)
                                         : kWaitDone;
    if (waited != kWaitDone)
        return waited == kWaitCancelled ? 1 : 2;
    if (event.Get())
        SetEvent(event.Get());
    return 0;
}

int DownloadAndRunComponent(const wchar_t* displayName, LJobContext& job, const wchar_t* setupName,
                            bool elevate, const wchar_t* sourceCode) {
    if (!setupName)
        setupName = L"";
    job.SetStatus(L"Download install-on-demand", 0);
    LString line;
    if (displayName && *displayName)
        line.FormatEscaped(L"%s (%s)", displayName, setupName);
    else
        line.Assign(setupName);
    job.SetStatus(line.Text(), 1);
    if (!IsPlainName(setupName))
        return 2;
    if (!(g_connectivity ? g_connectivity : IsInternetConnected)())
        return 2;

    int result = 2;
    {
        DownloadFolderScope download;
        if (!MakeComponentDownloadFolder(download.folder))
            return 2;
        download.file.FormatEscaped(L"%s\\%s.exe", download.folder.Text(), setupName);
        LWaitResult got = Download(job, setupName, download.file.Text(), true);
        if (got == kWaitFailed)
            got = Download(job, setupName, download.file.Text(), false);
        if (got == kWaitCancelled) {
            result = 1;
        } else if (got == kWaitDone && IsNonEmptyFile(download.file.Text())) {
            job.SetStatus(L"Running install-on-demand", 0);
            // The service has the rights already; a desktop copy asks through an elevated copy.
            if (elevate && !IsServiceMode() && IsWindowsVistaOrLater())
                result = RunInstallerElevated(job, download.file.Text());
            else
                result = RunComponentInstaller(job, download.file.Text(), 0, sourceCode);
            if (result == 0)
                job.SetStatus(L"Completed", 0);
        }
    }
    job.SetProgress(1.0);
    return result;
}
