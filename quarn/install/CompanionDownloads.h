#pragma once
// What the related programs, the suite launcher and the file-type finder ask of the
// install-on-demand components: download and run a setup of the maker, find an installed
// companion program, install one and start it. The components part attaches its
// implementation; with none attached every download and start fails (and nothing runs).

#include "quarn/install/CompanionPrograms.h"

#include <cstddef>

class LJobContext;

// Results of the component jobs.
enum LComponentResult {
    kComponentDone = 0,
    kComponentCancelled = 1,
    kComponentFailed = 2,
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
    virtual int InstallAndRunCompanion(LJobContext& job, const LCompanionProgram& companion);
};

LCompanionDownloads& GetCompanionDownloads();
// The components' own downloads, checks and starts, for the program to attach.
LCompanionDownloads& GetComponentCompanionDownloads();
// Null restores the part that fails every call.
void SetCompanionDownloads(LCompanionDownloads* downloads);
