#include "crm/views/ListCellText.h"

std::wstring ListCellText(const wchar_t* value) {
    std::wstring cell;
    for (const wchar_t* c = value ? value : L""; *c; ++c) {
        if (*c == L'\r' && c[1] == L'\n')
            ++c;
        cell += (*c == L'\r' || *c == L'\n') ? L' ' : *c;
    }
    return cell;
}
