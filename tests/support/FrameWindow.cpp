#include "FrameWindow.h"

#include "quarn/ui/DialogTemplate.h"

HWND CreateFrameWindowFromTemplate(LWindow* object) {
    HGLOBAL block = nullptr;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                        WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    if (!BuildDialogTemplate(style, &block, 500, 360, L"Corvane", 0))
        return nullptr;
    auto* dialog = static_cast<DLGTEMPLATE*>(GlobalLock(block));
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog, nullptr,
                                             LWindow::DialogProc, reinterpret_cast<LPARAM>(object));
    GlobalUnlock(block);
    GlobalFree(block);
    return window;
}
