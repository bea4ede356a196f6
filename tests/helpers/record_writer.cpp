// One side of the two-process record test: record_writer <folder> <id> <prefix> <count> opens
// the record, sets "<prefix><i>" and "<prefix>Last" to i and saves it, count times. Exits 0
// when every save succeeded, else the number of the first failed round.
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecord.h"

#include "support/HelperArgs.h"

#include <cwchar>

int main() {
    HelperArgs args;
    int argc = args.argc;
    wchar_t** argv = args.argv;
    if (argc < 5)
        return -1;
    const wchar_t* folder = argv[1];
    const wchar_t* id = argv[2];
    const wchar_t* prefix = argv[3];
    int count = _wtoi(argv[4]);
    for (int i = 1; i <= count; ++i) {
        LRecord record;
        record.OpenOrCreate(id, folder);
        wchar_t name[64];
        wchar_t value[16];
        FormatStringW(name, 64, L"%s%d", prefix, i);
        FormatStringW(value, 16, L"%d", i);
        record.SetString(name, value);
        FormatStringW(name, 64, L"%sLast", prefix);
        record.SetString(name, value);
        if (!record.Flush())
            return i;
    }
    return 0;
}
