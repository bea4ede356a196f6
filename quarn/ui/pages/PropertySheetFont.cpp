#include "quarn/ui/pages/PropertySheetFont.h"

#include "quarn/system/WindowsVersion.h"

#include <commctrl.h>
#include <prsht.h>
#include <string.h>
#include <wchar.h>

namespace {

const wchar_t kFace[] = L"MS Shell Dlg 2";
const WORD kPointSize = 8;

// Reads a template within its block; any step beyond the end marks it failed.
struct TemplateReader {
    const BYTE* base;
    size_t size;
    size_t pos = 0;
    bool ok = true;

    void Skip(size_t n) {
        if (pos + n > size)
            ok = false;
        else
            pos += n;
    }
    WORD Word() {
        if (pos + 2 > size) {
            ok = false;
            return 0;
        }
        WORD value;
        memcpy(&value, base + pos, 2);
        pos += 2;
        return value;
    }
    void SkipString() {
        while (ok && Word() != 0) {
        }
    }
    // A resource name: 0xFFFF and an ordinal, or a string (an empty one is one zero word).
    void SkipNameOrOrdinal() {
        size_t start = pos;
        WORD first = Word();
        if (!ok)
            return;
        if (first == 0xFFFF) {
            Skip(2);
        } else if (first != 0) {
            pos = start;
            SkipString();
        }
    }
    void Align4() {
        size_t aligned = (pos + 3) & ~size_t(3);
        if (aligned > size)
            ok = false;
        else
            pos = aligned;
    }
};

size_t Align4(size_t n) {
    return (n + 3) & ~size_t(3);
}

bool g_fontPending = false;

BOOL CALLBACK SetFontOnChild(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, WPARAM(font), FALSE);
    return TRUE;
}

} // namespace

bool RewriteDialogTemplateFont(void* dialogTemplate, size_t blockSize) {
    auto* base = static_cast<BYTE*>(dialogTemplate);
    TemplateReader reader{base, blockSize};
    reader.Word();
    // A DLGTEMPLATEEX: dlgVer 1, then the signature 0xFFFF.
    bool extended = reader.Word() == 0xFFFF;
    if (!reader.ok)
        return false;
    size_t styleOffset = extended ? 12 : 0;
    size_t countOffset = extended ? 16 : 8;
    size_t headerSize = extended ? 26 : 18;
    reader.pos = 0;
    reader.Skip(headerSize);
    if (!reader.ok)
        return false;
    DWORD style;
    memcpy(&style, base + styleOffset, 4);
    WORD itemCount;
    memcpy(&itemCount, base + countOffset, 2);

    reader.SkipNameOrOrdinal(); // menu
    reader.SkipNameOrOrdinal(); // class
    reader.SkipString();        // title
    size_t titleEnd = reader.pos;
    if (style & DS_SETFONT) {
        reader.Skip(extended ? 6 : 2);
        reader.SkipString();
    }
    size_t itemsStart = Align4(reader.pos);
    reader.pos = itemsStart;
    for (WORD i = 0; i < itemCount && reader.ok; ++i) {
        reader.Align4();
        reader.Skip(extended ? 24 : 18);
        reader.SkipNameOrOrdinal(); // class
        reader.SkipNameOrOrdinal(); // title
        WORD extra = reader.Word();
        reader.Skip(extra);
    }
    if (!reader.ok)
        return false;
    size_t itemsLength = itemCount ? reader.pos - itemsStart : 0;

    BYTE font[6 + sizeof kFace];
    size_t fontLength = 0;
    memcpy(font, &kPointSize, 2);
    fontLength = 2;
    if (extended) {
        WORD weight = FW_NORMAL;
        memcpy(font + 2, &weight, 2);
        font[4] = 0;               // not italic
        font[5] = DEFAULT_CHARSET; // charset
        fontLength = 6;
    }
    memcpy(font + fontLength, kFace, sizeof kFace);
    fontLength += sizeof kFace;

    size_t fontEnd = titleEnd + fontLength;
    size_t newItemsStart = Align4(fontEnd);
    if (newItemsStart + itemsLength > blockSize || fontEnd > blockSize)
        return false;
    memmove(base + newItemsStart, base + itemsStart, itemsLength);
    memcpy(base + titleEnd, font, fontLength);
    memset(base + fontEnd, 0, newItemsStart - fontEnd);
    style |= DS_SETFONT;
    memcpy(base + styleOffset, &style, 4);
    return true;
}

HFONT SheetFallbackFont() {
    static HFONT font = [] {
        HDC screen = GetDC(nullptr);
        int height = -MulDiv(kPointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, kFace);
    }();
    return font;
}

int CALLBACK PropertySheetCallback(HWND sheet, UINT message, LPARAM lParam) {
    if (message == PSCB_PRECREATE && lParam) {
        // Only a block we can measure is rewritten; the sheet may hand us any memory.
        HGLOBAL block = GlobalHandle(reinterpret_cast<void*>(lParam));
        size_t size = block ? GlobalSize(block) : 0;
        size_t offset =
            block ? size_t(reinterpret_cast<BYTE*>(lParam) - static_cast<BYTE*>(GlobalLock(block)))
                  : 0;
        if (block)
            GlobalUnlock(block);
        g_fontPending = !(size > offset && RewriteDialogTemplateFont(
                                               reinterpret_cast<void*>(lParam), size - offset));
    } else if (message == PSCB_INITIALIZED && g_fontPending) {
        g_fontPending = false;
        HFONT font = SheetFallbackFont();
        SendMessageW(sheet, WM_SETFONT, WPARAM(font), FALSE);
        EnumChildWindows(sheet, SetFontOnChild, LPARAM(font));
    }
    return 0;
}

int CALLBACK ContextHelpSheetCallback(HWND sheet, UINT message, LPARAM lParam) {
    PropertySheetCallback(sheet, message, lParam);
    if (message == PSCB_INITIALIZED && IsWindowsVistaOrLater())
        SetWindowLongPtrW(sheet, GWL_EXSTYLE,
                          GetWindowLongPtrW(sheet, GWL_EXSTYLE) | WS_EX_CONTEXTHELP);
    return 0;
}
