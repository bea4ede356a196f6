#pragma once
// Menus built from static tables of {id, text}: a null text is a separator; an entry with a
// negative id and a text opens a submenu that runs until an entry with a negative id and no
// text. Items whose command has a key in the accelerator table show its name after a tab.

#include "quarn/ui/LWindow.h"

struct LMenuEntry {
    int id;
    const wchar_t* text;
};

// Appends the entries from *cursor on to the menu, descending into submenus, until the table
// ends or the current submenu is closed; *cursor then stands after what was taken.
void AppendMenuEntries(HMENU menu, const LMenuEntry* entries, int* cursor, int count,
                       const LShortcut* accelerators, int acceleratorCount);
// "text<TAB>key name" when the command has a key in the table and it can be named, else the
// text; out holds 260 characters.
void FormatMenuItemText(const wchar_t* text, int commandId, const LShortcut* accelerators,
                        int acceleratorCount, wchar_t* out);
