// Prepares a new Wine prefix as an installation in use would leave it for web access, for the
// test of the real service: service_setup install <Corvane.exe> <port> <e-mail> <password>
// <account name> registers the service, turns the web server on at that port, adds an
// administrator web account and one account record; service_setup remove stops and removes
// the service. Exits 0 when done, 1 when a step failed,
// 2 on wrong arguments.
#include "crm/records/RecordFields.h"
#include "crm/web/WebAccounts.h"
#include "quarn/files/DataRoot.h"
#include "quarn/install/BackgroundService.h"
#include "quarn/settings/Settings.h"
#include "quarn/store/LRecord.h"

#include "support/HelperArgs.h"

#include <cwchar>

namespace {

bool AddAdministrator(const wchar_t* email, const wchar_t* password) {
    wchar_t folder[260];
    GetWebAccountsFolder(folder);
    LRecord account;
    account.OpenOrCreate(email, folder);
    account.SetString(kWebDisplayName, email);
    account.SetString(kWebEnabled, L"1");
    account.SetString(kWebPrivilegies, L"1");
    account.SetString(kWebAdministrator, L"1");
    return SetWebPassword(account, password) && account.Flush();
}

bool AddAccountRecord(const wchar_t* name) {
    wchar_t folder[260];
    LRecord::MakeTableFolder(folder, DataRootFolder(), kAccountsTable);
    LRecord account;
    account.CreateNew(folder);
    account.SetString(kAccountName, name);
    return account.Flush();
}

} // namespace

int main() {
    HelperArgs args;
    if ((args.argc == 6 || args.argc == 7) && wcscmp(args.argv[1], L"install") == 0) {
        if (!InstallBackgroundService(args.argv[2]))
            return 1;
        WriteSettingBool(L"WebServer", L"Enabled", true);
        if (_wtoi(args.argv[3]) != 0)
            WriteSettingInt(L"WebServer", L"Port", _wtoi(args.argv[3]));
        if (!AddAdministrator(args.argv[4], args.argv[5]))
            return 1;
        return args.argc == 6 || AddAccountRecord(args.argv[6]) ? 0 : 1;
    }
    if (args.argc == 2 && wcscmp(args.argv[1], L"remove") == 0) {
        StopBackgroundService();
        return RemoveBackgroundService() ? 0 : 1;
    }
    return 2;
}
