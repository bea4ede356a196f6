#include "BenchAccounts.h"

#include "crm/records/RecordFields.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecord.h"

bool WriteBenchAccounts(const wchar_t* folder, int count, const wchar_t* firstName) {
    for (int i = 1; i <= count; ++i) {
        wchar_t id[16], name[64];
        FormatStringW(id, 16, L"%d", i);
        FormatStringW(name, 64, L"Account %d of the benchmark", (i * 7919) % count + 1);
        LRecord account;
        account.Attach(id, folder);
        account.SetString(kAccountName, i == 1 && firstName ? firstName : name);
        account.SetString(kAccountPhone, L"555 0100");
        if (!account.Flush())
            return false;
    }
    return true;
}

double MillisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}
