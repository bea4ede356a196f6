#pragma once
// Seams the install tests share: a recording error reporter, and a folder system whose
// Program Files and application data folders lie in a test folder and whose folder creation
// fails where a case says.

#include "crm/install/InstallFolderSystem.h"
#include "crm/install/InstallReport.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"

#include <string>
#include <vector>

class RecordingReporter : public LInstallReporter {
public:
    RecordingReporter() { SetInstallReporter(this); }
    ~RecordingReporter() override { SetInstallReporter(nullptr); }
    // Kept until the gate (when set) opens, as a message box keeps the thread that shows it.
    void ShowError(const wchar_t* text, const wchar_t* caption, InstallBoxKind kind) override {
        shown.push_back({text, caption, kind});
        if (gate)
            WaitForSingleObject(gate, INFINITE);
    }
    HANDLE gate = nullptr;
    struct Shown {
        std::wstring text;
        std::wstring caption;
        InstallBoxKind kind;
    };
    std::vector<Shown> shown;
};

class TestFolderSystem : public LInstallFolderSystem {
public:
    TestFolderSystem(const std::wstring& programFiles, const std::wstring& appData)
        : m_programFiles(programFiles), m_appData(appData) {
        SetInstallFolderSystem(this);
    }
    ~TestFolderSystem() override { SetInstallFolderSystem(nullptr); }

    bool GetProgramFilesFolder(wchar_t* out, size_t capacity) override;
    bool GetAppDataFolder(wchar_t* out, size_t capacity) override;
    // The folder failingFolder and every folder below it fail with failure.
    DWORD CreateFolder(const wchar_t* path) override;

    std::wstring failingFolder;
    DWORD failure = ERROR_SUCCESS;

private:
    std::wstring m_programFiles;
    std::wstring m_appData;
};

// One case's own registry hives and folder.
struct InstallCaseScope {
    RegistrySandbox registry;
    TestFolder folder;
    // A new sub-folder of the case's folder.
    std::wstring MakeFolder(const wchar_t* name) const {
        std::wstring path = folder.Join(name);
        CreateDirectoryW(path.c_str(), nullptr);
        return path;
    }
};
