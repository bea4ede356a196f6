// Asks the shell what the program would, with the program's manifest (so it sees the Windows
// version the program would):
//   start_pin_shell_probe pin <link> <target>   makes the link, then PinToStart: exit 1 when it
//                                               reported the link pinned, 0 when not
//   start_pin_shell_probe menu <folder> <exe>   the shell integration's Start-menu step with
//                                               the programs folders below <folder>: exit 0
// Exit 2 when the arguments or the link are wrong.
#include "crm/shell/ShellIntegration.h"
#include "quarn/system/ShellLink.h"
#include "quarn/system/StartMenuPins.h"
#include "support/HelperArgs.h"

#include <objbase.h>

#include <string>

namespace {

int Pin(const wchar_t* link, const wchar_t* target) {
    if (!CreateShellLink(link, target, nullptr, L"Pin probe", nullptr, 0))
        return 2;
    return PinToStart(link) ? 1 : 0;
}

int StartMenu(const std::wstring& folder, const wchar_t* exe) {
    ShellFolders folders = {folder + L"\\Common Programs", folder + L"\\Programs",
                            folder + L"\\Favorites"};
    ShellIntegration(exe, folders).CreateStartMenuEntries();
    return 0;
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 4)
        return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring mode = args.argv[1];
    int result = 2;
    if (mode == L"pin")
        result = Pin(args.argv[2], args.argv[3]);
    else if (mode == L"menu")
        result = StartMenu(args.argv[2], args.argv[3]);
    CoUninitialize();
    return result;
}
