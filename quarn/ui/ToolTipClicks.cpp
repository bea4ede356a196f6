// Wine's tooltip re-arms its show timer on the mouse moves that follow a click, and neither
// TTM_POP nor TTM_ACTIVATE stops a pending show, so a click before the delay ran out showed the
// tip over the menu the click opened, and it stayed there. A tool whose text is empty is never
// shown: a click therefore holds the text back until the pointer leaves the control.

#include "quarn/ui/ToolTipClicks.h"

#include <string>

namespace {

constexpr UINT_PTR kSubclassId = 0x7454; // one per control
// The control's tool state, found again through this property of the control.
constexpr wchar_t kToolProperty[] = L"QTipTool";

struct ClickAwareTool {
    HWND tip;
    HWND owner;
    std::wstring text;
    bool heldBack = false;
};

// Hides the tip when it shows this control's text (or shows without a current tool, which a
// text emptied while shown leaves behind), so that nothing stays drawn.
void HideTipOf(const ClickAwareTool& tool, HWND control) {
    TTTOOLINFOW current = {};
    current.cbSize = sizeof current;
    bool hasCurrent = SendMessageW(tool.tip, TTM_GETCURRENTTOOLW, 0,
                                   reinterpret_cast<LPARAM>(&current)) != 0;
    if (hasCurrent && current.uId != reinterpret_cast<UINT_PTR>(control))
        return;
    SendMessageW(tool.tip, TTM_POP, 0, 0);
    if (IsWindowVisible(tool.tip))
        ShowWindow(tool.tip, SW_HIDE);
}

void SendText(const ClickAwareTool& tool, HWND control, const wchar_t* text) {
    if (!text[0])
        HideTipOf(tool, control);
    TTTOOLINFOW info = ToolTipToolInfo(tool.owner, control, text);
    SendMessageW(tool.tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

LRESULT CALLBACK ToolProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR data) {
    auto* tool = reinterpret_cast<ClickAwareTool*>(data);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
        if (!tool->heldBack) {
            tool->heldBack = true;
            SendText(*tool, control, L"");
            TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, control, 0};
            TrackMouseEvent(&track);
        }
        break;
    case WM_MOUSELEAVE:
        if (tool->heldBack) {
            tool->heldBack = false;
            SendText(*tool, control, tool->text.c_str());
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(control, ToolProc, kSubclassId);
        RemovePropW(control, kToolProperty);
        delete tool;
        break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

ClickAwareTool* ToolOf(HWND control) {
    return static_cast<ClickAwareTool*>(GetPropW(control, kToolProperty));
}

} // namespace

TTTOOLINFOW ToolTipToolInfo(HWND owner, HWND control, const wchar_t* text) {
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text);
    return tool;
}

bool AddClickAwareTool(HWND tip, HWND owner, HWND control, const wchar_t* text) {
    if (ToolOf(control)) {
        SetClickAwareToolText(tip, owner, control, text);
        return true;
    }
    TTTOOLINFOW info = ToolTipToolInfo(owner, control, text);
    if (!SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)))
        return false;
    auto* tool = new ClickAwareTool{tip, owner, text, false};
    if (!SetWindowSubclass(control, ToolProc, kSubclassId, reinterpret_cast<DWORD_PTR>(tool))) {
        delete tool;
        return false;
    }
    SetPropW(control, kToolProperty, tool);
    return true;
}

void SetClickAwareToolText(HWND tip, HWND owner, HWND control, const wchar_t* text) {
    ClickAwareTool* tool = ToolOf(control);
    if (!tool) {
        ClickAwareTool plain{tip, owner, L"", false};
        SendText(plain, control, text);
        return;
    }
    if (tool->heldBack && tool->text == text)
        return;
    tool->text = text;
    tool->heldBack = false;
    SendText(*tool, control, text);
}
