#include "quarn/service/PipeMessage.h"

#include "quarn/base/TextConvert.h"

#include <cwchar>

const wchar_t kServicePipeName[] = L"CorvaneService";

void FormatPipePath(wchar_t* out, const wchar_t* name) {
    static const wchar_t kPrefix[] = L"\\\\.\\pipe\\";
    wcscpy(out, kPrefix);
    CopyStringW(name, out + wcslen(kPrefix), 260 - wcslen(kPrefix));
}
