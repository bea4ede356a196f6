#pragma once
// Display names of shortcut keys ("Ctrl+O", "Page Down") for menus and tooltips, and running
// a window's command from its accelerator table.

#include "quarn/ui/LWindow.h"
#include "quarn/ui/controls/LControl.h"

// "Ctrl+", "Alt+" and "Shift+" for the bits kKeyCtrl, kKeyAlt and kKeyShift, then the key's name;
// out holds 64 characters. Under Wine the names come from a fixed table of the Windows names,
// because Wine names keys as X11 does ("Prior", "Next"). False when the key has no name.
bool GetHotkeyDisplayName(UINT key, wchar_t* out);
// The name of the key alone (no modifier bits); out holds 64 characters.
bool GetKeyDisplayName(UINT virtualKey, wchar_t* out);
// The Windows name of the key from the fixed table, or null when it has none there.
const wchar_t* GetWindowsKeyName(UINT virtualKey);

// On the first entry with that key, calls the window's OnCommand(command, 0); true then.
bool RunAcceleratorCommand(LWindow* window, const LShortcut* table, UINT key, int count);
// The key of the first entry with that command, or 0.
UINT FindShortcutKey(const LShortcut* table, int count, UINT commandId);
