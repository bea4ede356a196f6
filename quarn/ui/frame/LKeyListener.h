#pragma once
// Keys of the main message loop, offered to the frame before the dialog manager sees them.

#include <windows.h>

class LKeyListener {
public:
    virtual ~LKeyListener() = default;

    // True when the listener handled the key. Keys carry the modifier bits of HotkeyNames.h.
    virtual bool OnTypedChar(WPARAM) { return false; }
    virtual bool OnKeyDown(UINT) { return false; }
    virtual bool OnKeyRepeat(UINT) { return false; }
    virtual bool OnKeyUp(UINT) { return false; }

    // Routes key-down, key-up and character messages to the operations above.
    virtual bool PreTranslate(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The repeat count of the last key-down (1 after a key-up).
    int RepeatCount() const { return m_repeatCount; }

protected:
    int m_repeatCount = 1;
};

// The virtual key with the bits of the modifiers held now (Ctrl, Alt, Shift).
UINT KeyWithModifiers(WPARAM virtualKey);
