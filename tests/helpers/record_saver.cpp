// The writer of the crash test: record_saver <folder> <id> <log> [k] saves the record round
// after round until it is killed. Round r sets "Round" to r, "S<r % 8>" to r and "Pad" to
// RecordSaverPadLength(r) characters (long and short in turn, so saves grow and shrink the
// file), and after each successful save appends "r\n" to the log. With k the process kills
// itself at the worst moment of its k-th save: after the write, before the file is cut (exit
// code 137). Exits 0 after 60 s.
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/store/LRecord.h"

#include "support/HelperArgs.h"
#include "support/RecordSaverRounds.h"

#include <cstdio>
#include <string>

namespace {

class DyingFileSystem : public LFileSystem {
public:
    explicit DyingFileSystem(int cutsLeft) : m_cutsLeft(cutsLeft) {}
    bool SetEnd(HANDLE file) override {
        if (--m_cutsLeft == 0)
            TerminateProcess(GetCurrentProcess(), 137);
        return LFileSystem::SetEnd(file);
    }

private:
    int m_cutsLeft;
};

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 4)
        return -1;
    const wchar_t* folder = args.argv[1];
    const wchar_t* id = args.argv[2];
    const wchar_t* log = args.argv[3];
    DyingFileSystem dying(args.argc > 4 ? _wtoi(args.argv[4]) : 0);
    SetFileSystem(&dying);
    ULONGLONG end = GetTickCount64() + 60000;
    while (GetTickCount64() < end) {
        LRecord record;
        record.OpenOrCreate(id, folder);
        int round = record.GetInt(L"Round", 0) + 1;
        wchar_t name[16];
        FormatStringW(name, 16, L"S%d", round % kRecordSaverSlots);
        record.SetInt(L"Round", round);
        record.SetInt(name, round);
        record.SetString(L"Pad", std::wstring(RecordSaverPadLength(round), L'x').c_str());
        if (!record.Flush())
            return 2;
        char line[16];
        snprintf(line, sizeof line, "%d\n", round);
        if (!AppendToFile(log, line, strlen(line)))
            return 3;
    }
    return 0;
}
