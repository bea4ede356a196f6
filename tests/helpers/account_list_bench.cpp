// Times the account view's list fill against the bare Win32 read of the same files:
// account_list_bench <data folder> <count> [rounds] writes count account files into a fresh
// business, then in each round fills the account list once and reads every file once with
// FindFirstFileW, CreateFileW, ReadFile and CloseHandle, and prints min/median/max of both and
// their ratio.
#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/views/AccountListWindow.h"
#include "quarn/files/DataRoot.h"

#include "support/BenchAccounts.h"
#include "support/BenchFigures.h"
#include "support/HelperArgs.h"

#include <commctrl.h>
#include <stdio.h>

#include <string>
#include <vector>

namespace {

// Every record file of the folder read whole, as plainly as Win32 allows; the bytes read.
long long ReadEveryFile(const wchar_t* folder) {
    std::wstring pattern = std::wstring(folder) + L"\\*.dat";
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    long long total = 0;
    char buffer[4096];
    do {
        std::wstring path = std::wstring(folder) + L"\\" + found.cFileName;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            total += read;
        CloseHandle(file);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return total;
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 3)
        return 2;
    InitCommonControls();
    SetDataRootFolder(args.argv[1]);
    int count = _wtoi(args.argv[2]);
    int rounds = args.argc > 3 ? _wtoi(args.argv[3]) : 5;
    BusinessOptions options;
    wchar_t folder[260];
    options.TableFolder(folder, kAccountsTable);
    if (!WriteBenchAccounts(folder, count))
        return 1;
    HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 900, 700, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    AccountListWindow window(&options);
    if (!window.CreateView(nullptr, host))
        return 1;
    std::vector<double> fills, bare;
    int rows = 0;
    for (int round = 0; round < rounds; ++round) {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        window.FillList();
        fills.push_back(MillisecondsSince(start));
        rows = window.GetListItemCount(kAccountListId);
        QueryPerformanceCounter(&start);
        if (ReadEveryFile(folder) <= 0)
            return 1;
        bare.push_back(MillisecondsSince(start));
    }
    // A header click on the name column: the other direction, then back.
    std::vector<double> clicks;
    LListSorter& sorter = window.ListSorter();
    for (int round = 0; round < 2; ++round) {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        sorter.SetSortColumn(0, !sorter.IsAscending());
        SortListViewByColumn(&sorter);
        clicks.push_back(MillisecondsSince(start));
    }
    printf("accounts %d, rows shown %d\n", count, rows);
    PrintRounds("account list fill", fills, "bare Win32 read loop", bare);
    BenchFigures click = SummariseRounds(clicks);
    printf("%-28s min %8.1f  median %8.1f  max %8.1f ms\n", "header click (resort)", click.min,
           click.median, click.max);
    window.DestroyView();
    DestroyWindow(host);
    return rows == count ? 0 : 1;
}
