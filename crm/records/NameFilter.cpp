#include "crm/records/NameFilter.h"

#include <windows.h>

#include <cwchar>
#include <string>

void LowerCaseName(wchar_t* text) {
    CharLowerBuffW(text, DWORD(wcslen(text)));
}

bool NameMatchesFilter(const wchar_t* name, const wchar_t* filter) {
    if (!filter[0])
        return true;
    std::wstring lower = name;
    LowerCaseName(lower.data());
    return wcsstr(lower.c_str(), filter) != nullptr;
}
