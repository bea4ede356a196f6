#include "crm/suite/SuiteHoverTip.h"

#include <commctrl.h>

namespace {

TTTOOLINFOW ToolOf(HWND control, const wchar_t* text) {
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = control;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text);
    return tool;
}

} // namespace

SuiteHoverTip::~SuiteHoverTip() {
    if (m_tip && IsWindow(m_tip))
        DestroyWindow(m_tip);
}

void SuiteHoverTip::Create(HWND control) {
    m_control = control;
    m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, control, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!m_tip)
        return;
    SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, 300);
    TTTOOLINFOW tool = ToolOf(control, L"");
    SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_tip, TTM_ACTIVATE, FALSE, 0);
}

void SuiteHoverTip::SetText(const std::wstring& text) {
    if (text == m_text || !m_tip)
        return;
    m_text = text;
    TTTOOLINFOW tool = ToolOf(m_control, m_text.c_str());
    SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_tip, TTM_ACTIVATE, m_text.empty() ? FALSE : TRUE, 0);
}
