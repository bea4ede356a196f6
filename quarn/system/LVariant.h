#pragma once
// A VARIANT cleared by its holder when it goes: empty, or holding a copy of a text as a BSTR.

#include <windows.h>
#include <oleauto.h>

class LVariant {
public:
    LVariant() { VariantInit(&value); }
    explicit LVariant(const wchar_t* text) : LVariant() {
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocString(text);
    }
    ~LVariant() { VariantClear(&value); }
    LVariant(const LVariant&) = delete;
    LVariant& operator=(const LVariant&) = delete;

    VARIANT value;
};
