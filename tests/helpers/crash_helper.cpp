// Crashes the way Corvane would, with the program's crash filter installed:
//   crash_helper desktop|service <folder> <registry sandbox>
// takes <folder> as the data root and the dump's folder, points the registry at the sandbox
// and writes through a null pointer; the filter ends the process with exit code 1.
//   crash_helper holdlock <run-lock path>
// holds a run-lock file, as a running desktop does, until it is killed.
#include "crm/app/ProcessServices.h"
#include "quarn/crash/CrashDump.h"
#include "quarn/crash/RunLockFile.h"
#include "quarn/files/DataRoot.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/threads/LThreadBreadcrumbs.h"
#include "support/HelperArgs.h"
#include "support/RegistrySandbox.h"

#include <cwchar>

namespace {

class SilentPrompt : public LRunLockPrompt {
public:
    bool Ask(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) override {
        return false;
    }
    void OpenBugReportPage(const wchar_t*) override {}
};

int HoldRunLock(const wchar_t* path) {
    LRunLockFile& file = GetRunLockFile();
    file.SetPath(path);
    SilentPrompt prompt;
    file.CheckAbnormalTermination(prompt);
    if (!file.IsHeld())
        return 2;
    Sleep(120000);
    return 0;
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc == 3 && wcscmp(args.argv[1], L"holdlock") == 0)
        return HoldRunLock(args.argv[2]);
    if (args.argc < 4)
        return 2;
    AttachProcessServices();
    RegisterThreadBreadcrumb("MAIN");
    if (!RegistrySandbox::AttachToExisting(args.argv[3]))
        return 3;
    SetDataRootFolder(args.argv[2]);
    SetCrashDumpFolder(args.argv[2]);
    if (wcscmp(args.argv[1], L"service") == 0)
        SetServiceMode();
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
