// Asks a password channel for its password as another process would:
// password_reader <channel name>. Exits 1 when it received one, 0 when it got nothing.
#include <windows.h>

#include "quarn/install/PasswordChannel.h"
#include "support/HelperArgs.h"

int main() {
    HelperArgs args;
    if (args.argc < 2)
        return 2;
    std::wstring password;
    return ReceivePassword(args.argv[1], &password, 5000) ? 1 : 0;
}
