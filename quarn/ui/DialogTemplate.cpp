#include "quarn/ui/DialogTemplate.h"

#include <wchar.h>

bool BuildDialogTemplate(DWORD style, HGLOBAL* out, int width, int height, const wchar_t* title,
                         DWORD exStyle) {
    static const wchar_t kFace[] = L"MS Shell Dlg 2";
    if (!title)
        title = L"";
    size_t titleLength = wcslen(title);
    // Header, menu and class words, the title, the point size and the face, each terminated;
    // a few words of slack keep the block DWORD-aligned at the end.
    size_t size = sizeof(DLGTEMPLATE) + sizeof(WORD) * (2 + titleLength + 1 + 1) + sizeof kFace +
                  sizeof(DWORD);
    *out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!*out)
        return false;
    auto* dialog = static_cast<DLGTEMPLATE*>(GlobalLock(*out));
    dialog->style = style | DS_SETFONT;
    dialog->dwExtendedStyle = exStyle;
    dialog->cdit = 0;
    dialog->x = 0;
    dialog->y = 0;
    dialog->cx = static_cast<short>(width);
    dialog->cy = static_cast<short>(height);
    auto* words = reinterpret_cast<WORD*>(dialog + 1);
    *words++ = 0; // no menu
    *words++ = 0; // the default dialog class
    wmemcpy(reinterpret_cast<wchar_t*>(words), title, titleLength + 1);
    words += titleLength + 1;
    *words++ = 8;
    wmemcpy(reinterpret_cast<wchar_t*>(words), kFace, sizeof kFace / sizeof kFace[0]);
    GlobalUnlock(*out);
    return true;
}
