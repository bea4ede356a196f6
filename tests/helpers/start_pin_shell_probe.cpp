// Pins a shortcut to the Start menu the way the shell integration does: start_pin_shell_probe
// <link> <target> makes the link to the target, then exits with 1 when PinToStart reported it
// pinned, 0 when not, 2 when the link could not be made. It carries the program's manifest, so
// it sees the Windows version the program would.
#include "quarn/system/ShellLink.h"
#include "quarn/system/StartMenuPins.h"
#include "support/HelperArgs.h"

#include <objbase.h>

int main() {
    HelperArgs args;
    if (args.argc < 3)
        return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int result = 2;
    if (CreateShellLink(args.argv[1], args.argv[2], nullptr, L"Pin probe", nullptr, 0))
        result = PinToStart(args.argv[1]) ? 1 : 0;
    CoUninitialize();
    return result;
}
