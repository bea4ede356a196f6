// One side of the two-process append test: append_lines <path> <tag> <count> appends the lines
// "<tag> <i>" one call each. Exits 0 when every append succeeded, else the failed line number.
#include "quarn/files/FileRetry.h"

#include <cstdio>
#include "support/HelperArgs.h"

#include <cwchar>

int main() {
    HelperArgs args;
    int argc = args.argc;
    wchar_t** argv = args.argv;
    if (argc < 4)
        return -1;
    int count = _wtoi(argv[3]);
    for (int i = 1; i <= count; ++i) {
        char line[128];
        int n = snprintf(line, sizeof line, "%ls %d\r\n", argv[2], i);
        if (!AppendToFile(argv[1], line, static_cast<size_t>(n)))
            return i;
    }
    return 0;
}
