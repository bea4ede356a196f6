#include "crm/suite/SuiteProgramStart.h"

#include "crm/suite/ComponentDownloadDialog.h"
#include "quarn/install/CompanionDownloads.h"
#include "quarn/install/ComponentDownload.h"
#include "quarn/system/BuildSettings.h"

#include <wchar.h>

#include <string>

namespace {

constexpr int kInstallWaitSeconds = 30;
constexpr wchar_t kSoftwarePage[] = L"software/index.html";

bool StartExe(const wchar_t* exe) {
    std::wstring line = std::wstring(L"\"") + exe + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(exe, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Once a second for up to 30 seconds, the owner's messages flowing meanwhile.
bool WaitUntilInstalled(const SuiteProduct& product) {
    for (int second = 0; second < kInstallWaitSeconds; ++second) {
        if (IsSuiteProductInstalled(product))
            return true;
        DWORD start = GetTickCount();
        while (GetTickCount() - start < 1000) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000 - (GetTickCount() - start),
                                      QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    return IsSuiteProductInstalled(product);
}

void ShowCannotLaunch(HWND owner) {
    wchar_t text[1024];
    swprintf(text, 1024,
             L"Corvane Customer Database cannot launch the program required to perform the "
             L"selected task. Please go to %ls%ls to download it and try again.",
             kMakerWebSite, kSoftwarePage);
    MessageBoxW(owner, text, L"Corvane Customer Database", MB_TASKMODAL | MB_ICONERROR);
}

} // namespace

bool StartInstalledSuiteProgram(const SuiteProduct& product) {
    wchar_t exe[MAX_PATH] = {};
    if (!GetCompanionDownloads().FindCompanionProgram(product.program, product.webPage[0] == L'+',
                                                      exe, MAX_PATH))
        return false;
    return StartExe(exe);
}

bool StartSuiteProgram(const SuiteProduct& product, HWND owner) {
    if (IsSuiteProductInstalled(product)) {
        if (StartInstalledSuiteProgram(product))
            return true;
        ShowCannotLaunch(owner);
        return false;
    }
    ComponentDownloadArgs download;
    download.title = L"Install Program";
    download.setupName = product.setupName;
    download.source = InstallSourceCode(kInstallBySuite);
    int result = RunComponentDownload(owner, download);
    if (result == kComponentCancelled)
        return false;
    if (result == kComponentFailed) {
        ShowCannotLaunch(owner);
        return false;
    }
    if (WaitUntilInstalled(product) && StartInstalledSuiteProgram(product))
        return true;
    ShowCannotLaunch(owner);
    return false;
}
