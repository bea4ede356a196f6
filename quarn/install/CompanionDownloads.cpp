#include "quarn/install/CompanionDownloads.h"

namespace {

LCompanionDownloads g_none;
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

int LCompanionDownloads::InstallAndRunCompanion(LJobContext&, const LCompanionDescriptor&) {
    return kComponentFailed;
}

LCompanionDownloads& GetCompanionDownloads() {
    return *g_downloads;
}

void SetCompanionDownloads(LCompanionDownloads* downloads) {
    g_downloads = downloads ? downloads : &g_none;
}
