#pragma once
// In-memory dialog templates for dialogs that lay themselves out in code.

#include <windows.h>

// A movable global block holding a DLGTEMPLATE with style | DS_SETFONT, no items, position
// 0,0, the size in dialog units, the title (or none) and the font 8 "MS Shell Dlg 2". The
// block is sized from the title. The caller frees it with GlobalFree; false when out of memory.
bool BuildDialogTemplate(DWORD style, HGLOBAL* out, int width, int height, const wchar_t* title,
                         DWORD exStyle);
