#include "quarn/files/DataRoot.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"
#include "quarn/system/SharedAccess.h"

#include <shlobj.h>

namespace {

// Computed once; the log asks for it from any thread.
SRWLOCK g_dataRootLock = SRWLOCK_INIT;
wchar_t g_dataRoot[kPathSize];
bool g_dataRootKnown = false;

// The folder, created with the shared access list when it is missing.
void EnsureSharedFolder(const wchar_t* path) {
    if (!IsDirectory(path))
        CreateSharedDataFolder(path);
}

} // namespace

bool CreateSharedDataFolder(const wchar_t* path) {
    if (!CreateDirectoryW(path, nullptr))
        return false;
    GrantAuthenticatedUsersOnlyByName(path, SE_FILE_OBJECT);
    return true;
}

bool GetDataRootFolder(wchar_t* out) {
    wchar_t common[MAX_PATH];
    out[0] = 0;
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                SHGFP_TYPE_CURRENT, common)))
        return false;
    JoinFolderName(out, common, L"Vantor Software");
    EnsureSharedFolder(out);
    JoinFolderName(out, out, L"Corvane");
    EnsureSharedFolder(out);
    return true;
}

const wchar_t* DataRootFolder() {
    AcquireSRWLockShared(&g_dataRootLock);
    bool known = g_dataRootKnown;
    ReleaseSRWLockShared(&g_dataRootLock);
    if (!known) {
        AcquireSRWLockExclusive(&g_dataRootLock);
        if (!g_dataRootKnown)
            g_dataRootKnown = GetDataRootFolder(g_dataRoot);
        ReleaseSRWLockExclusive(&g_dataRootLock);
    }
    return g_dataRoot;
}

void SetDataRootFolder(const wchar_t* folder) {
    AcquireSRWLockExclusive(&g_dataRootLock);
    g_dataRootKnown = folder != nullptr;
    CopyStringW(folder, g_dataRoot, kPathSize);
    ReleaseSRWLockExclusive(&g_dataRootLock);
}

wchar_t* GetDataSubFolder(wchar_t* out, const wchar_t* name) {
    JoinFolderName(out, DataRootFolder(), name);
    EnsureSharedFolder(out);
    return out;
}
