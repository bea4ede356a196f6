#include "quarn/files/ReservedNames.h"

#include <cwchar>

namespace {

wchar_t UpperAscii(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c;
}

bool StemIs(const wchar_t* component, size_t stem, const wchar_t* device) {
    if (wcslen(device) != stem)
        return false;
    for (size_t i = 0; i < stem; ++i)
        if (UpperAscii(component[i]) != device[i])
            return false;
    return true;
}

} // namespace

bool IsReservedDeviceName(const wchar_t* component, size_t n) {
    static const wchar_t* const kDevices[] = {L"CON",    L"PRN",     L"AUX",   L"NUL",
                                              L"CONIN$", L"CONOUT$", L"CLOCK$"};
    size_t stem = 0;
    while (stem < n && component[stem] != L'.')
        ++stem;
    while (stem && component[stem - 1] == L' ')
        --stem;
    for (const wchar_t* device : kDevices)
        if (StemIs(component, stem, device))
            return true;
    return stem == 4 && (StemIs(component, 3, L"COM") || StemIs(component, 3, L"LPT")) &&
           component[3] >= L'0' && component[3] <= L'9';
}
