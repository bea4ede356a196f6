// Times the account view's list fill: account_list_bench <data folder> <count> writes count
// account files into a fresh business and prints "fill <rows> <ms> ms" for two fills of the
// account list in a row.
#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/views/AccountListWindow.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/store/LRecord.h"

#include "support/HelperArgs.h"

#include <commctrl.h>
#include <stdio.h>

namespace {

double MillisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 3)
        return 2;
    InitCommonControls();
    SetDataRootFolder(args.argv[1]);
    int count = _wtoi(args.argv[2]);
    BusinessOptions options;
    wchar_t folder[260];
    options.TableFolder(folder, kAccountsTable);
    for (int i = 1; i <= count; ++i) {
        wchar_t id[16], name[64];
        FormatStringW(id, 16, L"%d", i);
        FormatStringW(name, 64, L"Account %d of the benchmark", count + 1 - i);
        LRecord account;
        account.Attach(id, folder);
        account.SetString(kAccountName, name);
        account.SetString(kAccountPhone, L"555 0100");
        if (!account.Flush())
            return 1;
    }
    HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 900, 700, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    AccountListWindow window(&options);
    if (!window.CreateView(nullptr, host))
        return 1;
    for (int round = 0; round < 2; ++round) {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        window.FillList();
        printf("fill %d %.1f ms\n", window.GetListItemCount(kAccountListId),
               MillisecondsSince(start));
    }
    window.DestroyView();
    DestroyWindow(host);
    return 0;
}
