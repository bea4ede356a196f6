#include "quarn/install/SignedSetupStarter.h"

#include "quarn/files/LFileSystem.h"
#include "quarn/install/SetupSigner.h"
#include "quarn/log/LLog.h"

#include <shellapi.h>

bool LSignedSetupStarter::StartTrustedSetupFile(const wchar_t* path, const wchar_t* arguments,
                                                bool elevate, HANDLE* process) {
    if (process)
        *process = nullptr;
    // Readers may share (the system's loader is one); writers and deleters may not.
    LFileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        DWORD error = GetLastError();
        LogPrintf(L"The setup file %s could not be opened (error %d).", path, int(error));
        SetLastError(error);
        return false;
    }
    LARGE_INTEGER size = {};
    LSetupSignerPolicy policy;
    ReadSetupSignerPolicy(policy);
    LSignerCheck check = LSignerCheck::kUnsigned;
    if (GetFileSizeEx(file.Get(), &size) && size.QuadPart != 0)
        check = CheckSetupSigner(file.Get(), path, policy);
    if (check != LSignerCheck::kTrusted) {
        LogPrintf(L"The setup file %s was not started: %s (trusted: %s).", path,
                  SignerCheckText(check), policy.publisher);
        SetLastError(DWORD(TRUST_E_NOSIGNATURE));
        return false;
    }
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = elevate ? L"runas" : L"open";
    info.lpFile = path;
    info.lpParameters = arguments;
    info.nShow = SW_SHOWNOACTIVATE;
    if (!ShellExecuteExW(&info))
        return false; // the shell's error stays the last error
    if (process)
        *process = info.hProcess;
    else if (info.hProcess)
        CloseHandle(info.hProcess);
    return true;
}

LSignedSetupStarter& GetSignedSetupStarter() {
    static LSignedSetupStarter starter;
    return starter;
}
