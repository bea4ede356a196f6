#include "crm/components/CompanionProgramCommands.h"

#include "crm/main/DesktopParts.h"
#include "quarn/install/CompanionPrograms.h"
#include "quarn/ui/frame/FrameParts.h"

namespace {

constexpr int kCompanionServerCommand = 4204;

// The programs behind the buttons: command, program (folder and exe name), setup name, the
// name the progress dialog shows and its title.
struct CompanionEntry {
    int command;
    const wchar_t* program;
    const wchar_t* setupName;
    const wchar_t* displayName;
    const wchar_t* title;
};

const CompanionEntry kCompanions[] = {
    {4201, L"Invoicing", L"invcsetup", L"Vantor Invoicing", L"Run Vantor Invoicing"},
    {4202, L"Inventory", L"invtsetup", L"Vantor Inventory", L"Run Vantor Inventory"},
    {4203, L"Bookkeeping", L"bkkpsetup", L"Vantor Bookkeeping", L"Run Vantor Bookkeeping"},
    {4205, L"Mailer", L"mailsetup", L"Vantor Mailer", L"Run Vantor Mailer"},
    {4206, L"Scheduler", L"schdsetup", L"Vantor Scheduler", L"Run Vantor Scheduler"},
    {4207, L"Timesheets", L"timesetup", L"Vantor Timesheets", L"Run Vantor Timesheets"},
};

class CompanionPrograms : public CompanionProgramsPart {
public:
    void StartCompanionProgram(HWND owner, int commandId) override {
        if (commandId == kCompanionServerCommand) {
            InstallCompanionServer(owner);
            return;
        }
        for (const CompanionEntry& entry : kCompanions) {
            if (entry.command != commandId)
                continue;
            LCompanionProgram companion;
            companion.program = entry.program;
            companion.setupName = entry.setupName;
            companion.displayName = entry.displayName;
            RunCompanionStartJob(owner, entry.title, companion);
            return;
        }
        // The backup dialog's disc and "Other Backup Options" programs are not in this build.
        CompanionProgramsPart::StartCompanionProgram(owner, commandId);
    }
};

} // namespace

void AttachCompanionPrograms() {
    static CompanionPrograms part;
    DesktopParts().companionPrograms = &part;
}
