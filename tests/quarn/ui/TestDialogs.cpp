#include "TestDialogs.h"

#include "quarn/ui/DialogTemplate.h"

HWND CreateModelessTestDialog(LWindow* object) {
    HGLOBAL block = nullptr;
    if (!BuildDialogTemplate(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, &block, 0, 0,
                             L"Modeless", 0))
        return nullptr;
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                             static_cast<DLGTEMPLATE*>(GlobalLock(block)), nullptr,
                                             LWindow::DialogProc, reinterpret_cast<LPARAM>(object));
    GlobalUnlock(block);
    GlobalFree(block);
    return window;
}

std::wstring ToolTipText(HWND tip, HWND owner, UINT_PTR toolId) {
    wchar_t text[300] = L"";
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = owner;
    tool.uId = toolId;
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 300, reinterpret_cast<LPARAM>(&tool));
    return text;
}
