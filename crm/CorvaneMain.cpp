// The executable's entry: picks the mode from the command line and runs it.
#include "crm/app/CorvaneEntry.h"
#include "crm/app/FeedbackParts.h"
#include "crm/app/ProcessServices.h"
#include "crm/app/ProgramEntryHandlers.h"

#include <windows.h>

// Before wWinMain, so the main thread's breadcrumb and every later thread land in the tables.
[[maybe_unused]] static const bool g_servicesAttached = AttachProcessServices();

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    AttachFeedbackParts();
    ProgramEntryHandlers handlers;
    return CorvaneEntry(handlers).Run(instance, GetCommandLineW());
}
