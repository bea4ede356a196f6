#pragma once
// What the related programs, the suite launcher and the file-type finder ask of the
// install-on-demand components: download and run a setup of the maker, find an installed
// companion program, install one and start it. The components part attaches its
// implementation; with none attached every download and start fails (and nothing runs).

#include <cstddef>

class LJobContext;

// Results of the component jobs.
enum LComponentResult {
    kComponentDone = 0,
    kComponentCancelled = 1,
    kComponentFailed = 2,
};

// A companion program to install and start.
struct LCompanionDescriptor {
    const wchar_t* arguments = L"";
    // Its folder and exe name.
    const wchar_t* program = L"";
    // A settings value of the program that holds a ready command line; empty for none.
    const wchar_t* settingsValue = L"";
    const wchar_t* setupName = L"";
    const wchar_t* displayName = L"";
    bool waitUntilClosed = false;
    // Only the maker's present folder and keys, not its former name's.
    bool currentLocationsOnly = false;
};

class LCompanionDownloads {
public:
    virtual ~LCompanionDownloads() = default;
    // Downloads the maker's setup of that name, checks its signature and runs it; source is
    // the two-letter code passed to the setup after "-instby". Status lines through the job.
    virtual int DownloadAndRunComponent(const wchar_t* displayName, LJobContext& job,
                                        const wchar_t* setupName, bool elevate,
                                        const wchar_t* source);
    // The installed program's exe into exe; false when it is not found.
    virtual bool FindCompanionProgram(const wchar_t* program, bool currentLocationsOnly,
                                      wchar_t* exe, size_t capacity);
    // Installs the program when missing, then starts it.
    virtual int InstallAndRunCompanion(LJobContext& job, const LCompanionDescriptor& companion);
};

LCompanionDownloads& GetCompanionDownloads();
// Null restores the part that fails every call.
void SetCompanionDownloads(LCompanionDownloads* downloads);
