#include "quarn/ui/MenuTable.h"

#include "quarn/base/TextConvert.h"

void FormatMenuItemText(const wchar_t* text, int commandId, const LShortcut* accelerators,
                        int acceleratorCount, wchar_t* out) {
    CopyStringW(text, out, 260);
    for (int i = 0; i < acceleratorCount; ++i) {
        if (static_cast<int>(accelerators[i].commandId) != commandId)
            continue;
        wchar_t key[64];
        if (NameHotkey(accelerators[i].key, key))
            FormatStringW(out, 260, L"%s\t%s", text, key);
        return;
    }
}

void AppendMenuEntries(HMENU menu, const LMenuEntry* entries, int* cursor, int count,
                       const LShortcut* accelerators, int acceleratorCount) {
    while (*cursor < count) {
        const LMenuEntry& entry = entries[(*cursor)++];
        if (entry.id < 0 && !entry.text)
            return; // the end of this submenu
        if (!entry.text) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (entry.id < 0) {
            HMENU popup = CreatePopupMenu();
            AppendMenuEntries(popup, entries, cursor, count, accelerators, acceleratorCount);
            AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), entry.text);
        } else {
            wchar_t text[260];
            FormatMenuItemText(entry.text, entry.id, accelerators, acceleratorCount, text);
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(entry.id), text);
        }
    }
}

bool LWindow::BuildMenuBarFromTable(HWND window, const LMenuEntry* entries, int count,
                                    const LShortcut* accelerators, int acceleratorCount) {
    HMENU bar = ::GetMenu(window);
    // The dialog template gives the bar one placeholder item, since a template cannot name
    // an empty menu; it goes once the real items are in.
    bool placeholder = bar && GetMenuItemCount(bar) > 0;
    if (!bar) {
        bar = CreateMenu();
        if (!bar || !SetMenu(window, bar))
            return false;
    }
    int cursor = 0;
    AppendMenuEntries(bar, entries, &cursor, count, accelerators, acceleratorCount);
    if (placeholder)
        DeleteMenu(bar, 0, MF_BYPOSITION);
    DrawMenuBar(window);
    return true;
}
