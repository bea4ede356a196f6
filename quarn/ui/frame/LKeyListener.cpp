#include "quarn/ui/frame/LKeyListener.h"

#include "quarn/ui/frame/HotkeyNames.h"

UINT KeyWithModifiers(WPARAM virtualKey) {
    UINT key = UINT(virtualKey);
    if (GetKeyState(VK_CONTROL) < 0)
        key |= kKeyCtrl;
    if (GetKeyState(VK_MENU) < 0)
        key |= kKeyAlt;
    if (GetKeyState(VK_SHIFT) < 0)
        key |= kKeyShift;
    return key;
}

bool LKeyListener::PreTranslate(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        m_repeatCount = LOWORD(lParam);
        UINT key = KeyWithModifiers(wParam);
        // Bit 30: the key was already down.
        return (lParam & (1 << 30)) ? OnKeyRepeat(key) : OnKeyDown(key);
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        m_repeatCount = 1;
        return OnKeyUp(UINT(wParam));
    case WM_CHAR:
        return OnTypedChar(wParam);
    default:
        return false;
    }
}
