// Writes numbered log lines into a given data root: log_writer <data root> <count> <tag>.
// Lines read "line <tag> <n>"; two copies run at once in the log's two-process test.
#include "quarn/files/DataRoot.h"
#include "quarn/log/LLog.h"
#include "support/HelperArgs.h"

#include <cstdlib>

int main() {
    HelperArgs args;
    if (args.argc < 4)
        return 2;
    SetDataRootFolder(args.argv[1]);
    int count = _wtoi(args.argv[2]);
    for (int i = 0; i < count; ++i)
        LogPrintf(L"line %s %d", args.argv[3], i);
    return 0;
}
