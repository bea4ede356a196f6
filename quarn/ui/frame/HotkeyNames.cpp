#include "quarn/ui/frame/HotkeyNames.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/system/RunningUnderWine.h"

#include <cwchar>

namespace {

struct KeyName {
    UINT key;
    const wchar_t* name;
};

// The names Windows gives these keys on an English keyboard.
const KeyName kWindowsKeyNames[] = {
    {VK_BACK, L"Backspace"},
    {VK_TAB, L"Tab"},
    {VK_RETURN, L"Enter"},
    {VK_SHIFT, L"Shift"},
    {VK_CONTROL, L"Ctrl"},
    {VK_MENU, L"Alt"},
    {VK_PAUSE, L"Pause"},
    {VK_CAPITAL, L"Caps Lock"},
    {VK_ESCAPE, L"Esc"},
    {VK_SPACE, L"Space"},
    {VK_PRIOR, L"Page Up"},
    {VK_NEXT, L"Page Down"},
    {VK_END, L"End"},
    {VK_HOME, L"Home"},
    {VK_LEFT, L"Left"},
    {VK_UP, L"Up"},
    {VK_RIGHT, L"Right"},
    {VK_DOWN, L"Down"},
    {VK_SNAPSHOT, L"Prnt Scrn"},
    {VK_INSERT, L"Insert"},
    {VK_DELETE, L"Delete"},
    {VK_LWIN, L"Left Windows"},
    {VK_RWIN, L"Right Windows"},
    {VK_APPS, L"Application"},
    {VK_MULTIPLY, L"Num *"},
    {VK_ADD, L"Num +"},
    {VK_SUBTRACT, L"Num -"},
    {VK_DECIMAL, L"Num Del"},
    {VK_DIVIDE, L"Num /"},
    {VK_NUMLOCK, L"Num Lock"},
    {VK_SCROLL, L"Scroll Lock"},
    {VK_OEM_1, L";"},
    {VK_OEM_PLUS, L"="},
    {VK_OEM_COMMA, L","},
    {VK_OEM_MINUS, L"-"},
    {VK_OEM_PERIOD, L"."},
    {VK_OEM_2, L"/"},
    {VK_OEM_3, L"`"},
    {VK_OEM_4, L"["},
    {VK_OEM_5, L"\\"},
    {VK_OEM_6, L"]"},
    {VK_OEM_7, L"'"},
};

// Keys whose scan code needs the extended bit to be named as the grey keys.
bool IsExtendedKey(UINT key) {
    return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE ||
           key == VK_LWIN || key == VK_RWIN || key == VK_APPS || key == VK_DIVIDE ||
           key == VK_NUMLOCK;
}

bool GetPlatformKeyName(UINT key, wchar_t* out) {
    LONG lParam = LONG(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    if (IsExtendedKey(key))
        lParam |= 1 << 24;
    int n = GetKeyNameTextW(lParam, out, 64);
    if (n <= 0 && key == VK_PAUSE) {
        wcscpy(out, L"Pause");
        return true;
    }
    return n > 0;
}

} // namespace

const wchar_t* GetWindowsKeyName(UINT virtualKey) {
    for (const KeyName& entry : kWindowsKeyNames) {
        if (entry.key == virtualKey)
            return entry.name;
    }
    return nullptr;
}

bool GetKeyDisplayName(UINT virtualKey, wchar_t* out) {
    out[0] = 0;
    if (IsRunningUnderWine()) {
        if (const wchar_t* name = GetWindowsKeyName(virtualKey)) {
            FormatEscaped(out, 64, L"%s", name);
            return true;
        }
        if (virtualKey >= VK_F1 && virtualKey <= VK_F24) {
            FormatEscaped(out, 64, L"F%d", int(virtualKey - VK_F1 + 1));
            return true;
        }
        if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
            FormatEscaped(out, 64, L"Num %d", int(virtualKey - VK_NUMPAD0));
            return true;
        }
        if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
            out[0] = wchar_t(virtualKey);
            out[1] = 0;
            return true;
        }
    }
    return GetPlatformKeyName(virtualKey, out);
}

bool GetHotkeyDisplayName(UINT key, wchar_t* out) {
    wchar_t name[64];
    bool named = GetKeyDisplayName(key & 0xFFFF, name);
    FormatEscaped(out, 64, L"%s%s%s%s", (key & kKeyCtrl) ? L"Ctrl+" : L"",
                  (key & kKeyAlt) ? L"Alt+" : L"", (key & kKeyShift) ? L"Shift+" : L"", name);
    return named;
}

bool RunAcceleratorCommand(LWindow* window, const LShortcut* table, UINT key, int count) {
    for (int i = 0; i < count; ++i) {
        if (table[i].key == key) {
            window->OnCommand(table[i].commandId, 0);
            return true;
        }
    }
    return false;
}

UINT FindShortcutKey(const LShortcut* table, int count, UINT commandId) {
    for (int i = 0; i < count; ++i) {
        if (table[i].commandId == commandId)
            return table[i].key;
    }
    return 0;
}
