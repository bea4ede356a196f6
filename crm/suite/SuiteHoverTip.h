#pragma once
// One tooltip over a whole custom-drawn control whose text follows the part under the mouse
// (empty text: no tip).

#include <windows.h>

#include <string>

class SuiteHoverTip {
public:
    SuiteHoverTip() = default;
    ~SuiteHoverTip();
    SuiteHoverTip(const SuiteHoverTip&) = delete;
    SuiteHoverTip& operator=(const SuiteHoverTip&) = delete;

    void Create(HWND control);
    void SetText(const std::wstring& text);
    const std::wstring& Text() const { return m_text; }
    HWND Handle() const { return m_tip; }

private:
    HWND m_tip = nullptr;
    HWND m_control = nullptr;
    std::wstring m_text;
};
