#include "quarn/base/IntText.h"

#include "quarn/base/NumberText.h"

#include <climits>

int ParseLeadingInt(const wchar_t* text) {
    int64_t n = ParseInt64(text);
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}
