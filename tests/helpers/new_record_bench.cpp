// Times new records: new_record_bench <table folder> <existing> <new> [bare], where the folder
// holds the record files "1.dat" to "<existing>.dat", saves <new> new records through the
// record store and prints "first <ms>" (the first new record, which lists the
// folder) and "each <ms>" (the average over all of them). With "bare" the new files are made
// by a plain CreateFileW (CREATE_NEW) + WriteFile + CloseHandle each under the next numbers:
// the platform's own cost of a new file in that folder.
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecord.h"

#include "support/HelperArgs.h"

#include <chrono>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const char kNewText[] = "AccountName=New%20account%20of%20the%20benchmark&AccountPhone=555%200199";

bool WriteRecordFile(const wchar_t* folder, int n) {
    wchar_t id[16], path[260];
    FormatStringW(id, 16, L"%d", n);
    HANDLE file = CreateFileW(LRecord::MakeFilePath(path, folder, id), GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    bool written = WriteFile(file, kNewText, DWORD(strlen(kNewText)), &done, nullptr) != FALSE;
    CloseHandle(file);
    return written;
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 4)
        return 2;
    const wchar_t* folder = args.argv[1];
    int existing = _wtoi(args.argv[2]);
    int count = _wtoi(args.argv[3]);
    bool bare = args.argc > 4 && wcscmp(args.argv[4], L"bare") == 0;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (bare) {
            if (!WriteRecordFile(folder, existing + 1 + i))
                return 1;
            continue;
        }
        LRecord record;
        record.CreateNew(folder);
        record.SetString(L"AccountName", L"New account of the benchmark");
        record.SetString(L"AccountPhone", L"555 0199");
        if (!record.Flush())
            return 1;
        if (i == 0)
            printf("first %.3f\n", MillisecondsSince(start));
    }
    printf("each %.3f\n", MillisecondsSince(start) / count);
    return 0;
}
