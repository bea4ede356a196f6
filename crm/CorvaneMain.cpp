// The executable's entry: picks the mode from the command line and runs it.
#include "crm/app/CorvaneEntry.h"
#include "crm/app/ProgramEntryHandlers.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    ProgramEntryHandlers handlers;
    return CorvaneEntry(handlers).Run(instance, GetCommandLineW());
}
