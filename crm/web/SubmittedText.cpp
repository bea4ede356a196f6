#include "crm/web/SubmittedText.h"

#include "quarn/base/LString.h"

void AsSubmittedText(const wchar_t* value, bool keepsBreaks, LString& out) {
    out.Clear();
    for (const wchar_t* p = value; *p; ++p) {
        if (*p != L'\r' && *p != L'\n') {
            out.AppendChar(*p);
            continue;
        }
        if (*p == L'\r' && p[1] == L'\n')
            ++p;
        if (keepsBreaks)
            out.Append(L"\r\n");
    }
}
