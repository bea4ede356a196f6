#include "quarn/install/CompanionDownloads.h"

#include "quarn/install/ComponentDownload.h"

namespace {

LCompanionDownloads g_none;

class LComponentCompanionDownloads : public LCompanionDownloads {
public:
    int DownloadAndRunComponent(const wchar_t* displayName, LJobContext& job,
                                const wchar_t* setupName, bool elevate,
                                const wchar_t* source) override {
        return ::DownloadAndRunComponent(displayName, job, setupName, elevate, source);
    }
    bool FindCompanionProgram(const wchar_t* program, bool currentLocationsOnly, wchar_t* exe,
                              size_t capacity) override {
        return ::FindCompanionProgram(program, currentLocationsOnly, exe, capacity);
    }
    int InstallAndRunCompanion(LJobContext& job, const LCompanionProgram& companion) override {
        return ::InstallAndRunCompanion(job, companion);
    }
};
LCompanionDownloads* g_downloads = &g_none;

} // namespace

int LCompanionDownloads::DownloadAndRunComponent(const wchar_t*, LJobContext&, const wchar_t*,
                                                 bool, const wchar_t*) {
    return kComponentFailed;
}

bool LCompanionDownloads::FindCompanionProgram(const wchar_t*, bool, wchar_t* exe,
                                               size_t capacity) {
    if (capacity)
        exe[0] = L'\0';
    return false;
}

int LCompanionDownloads::InstallAndRunCompanion(LJobContext&, const LCompanionProgram&) {
    return kComponentFailed;
}

LCompanionDownloads& GetCompanionDownloads() {
    return *g_downloads;
}

LCompanionDownloads& GetComponentCompanionDownloads() {
    static LComponentCompanionDownloads downloads;
    return downloads;
}

void SetCompanionDownloads(LCompanionDownloads* downloads) {
    g_downloads = downloads ? downloads : &g_none;
}
