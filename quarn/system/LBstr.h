#pragma once
// A BSTR freed by its holder: made from a text, or filled by a call through Out().

#include <windows.h>
#include <oleauto.h>

class LBstr {
public:
    LBstr() = default;
    explicit LBstr(const wchar_t* text) : m_text(SysAllocString(text)) {}
    ~LBstr() { SysFreeString(m_text); }
    LBstr(const LBstr&) = delete;
    LBstr& operator=(const LBstr&) = delete;
    BSTR Get() const { return m_text; }
    // Frees what it holds and answers the empty slot.
    BSTR* Out() {
        SysFreeString(m_text);
        m_text = nullptr;
        return &m_text;
    }

private:
    BSTR m_text = nullptr;
};
