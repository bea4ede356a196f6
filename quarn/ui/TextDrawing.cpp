#include "quarn/ui/TextDrawing.h"

#include "quarn/system/WindowsVersion.h"

#include <stdint.h>
#include <wchar.h>

int DrawTextAligned(HDC dc, const wchar_t* text, int length, RECT* rect, UINT format) {
    if ((reinterpret_cast<uintptr_t>(text) & 1) && !IsWindowsVistaOrLater()) {
        size_t n = length < 0 ? wcslen(text) : static_cast<size_t>(length);
        wchar_t small[260];
        wchar_t* copy = n < 260 ? small : new wchar_t[n + 1];
        memcpy(copy, text, n * sizeof(wchar_t));
        copy[n] = 0;
        int result = DrawTextW(dc, copy, static_cast<int>(n), rect, format);
        if (copy != small)
            delete[] copy;
        return result;
    }
    return DrawTextW(dc, text, length, rect, format);
}

void DrawTextAt(const LCanvas& canvas, int x, int y, const wchar_t* text) {
    TextOutW(canvas.dc, x, y, text, static_cast<int>(wcslen(text)));
}

void DrawTextCentered(const LCanvas& canvas, const wchar_t* text) {
    RECT rect = canvas.rect;
    DrawTextAligned(canvas.dc, text, -1, &rect,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawTextCenteredWrapped(const LCanvas& canvas, const wchar_t* text) {
    RECT rect = canvas.rect;
    DrawTextAligned(canvas.dc, text, -1, &rect, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

static int ItalicAllowance(HDC dc, int height) {
    TEXTMETRICW metrics;
    if (GetTextMetricsW(dc, &metrics) && metrics.tmItalic)
        return (height + 5) / 6;
    return 0;
}

int MeasureTextWidth(const LCanvas& canvas, const wchar_t* text) {
    RECT rect = {0, 0, 0, 0};
    DrawTextAligned(canvas.dc, text, -1, &rect, DT_CALCRECT | DT_NOPREFIX);
    return rect.right - rect.left + ItalicAllowance(canvas.dc, rect.bottom - rect.top);
}

int MeasureWrappedTextWidth(const LCanvas& canvas, const wchar_t* text, int maxWidth) {
    RECT rect = {0, 0, maxWidth, 0};
    DrawTextAligned(canvas.dc, text, -1, &rect, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    return rect.right - rect.left + ItalicAllowance(canvas.dc, rect.bottom - rect.top);
}

int FitTextPrefix(const LCanvas& canvas, wchar_t* out, const wchar_t* text, int width) {
    int length = static_cast<int>(wcslen(text));
    out[0] = 0;
    if (length == 0)
        return 0;
    // Bisection over the length: low always fits (or is the one-character minimum).
    int low = 1, high = length;
    wchar_t* probe = new wchar_t[length + 1];
    while (low < high) {
        int middle = (low + high + 1) / 2;
        wmemcpy(probe, text, middle);
        probe[middle] = 0;
        if (MeasureWrappedTextWidth(canvas, probe, width) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    delete[] probe;
    wmemcpy(out, text, low);
    out[low] = 0;
    return low;
}

// The text cut into pieces that each fit the width, joined with blanks, so DrawText breaks
// over-long words instead of clipping them. Answers a new block the caller frees.
static wchar_t* BreakLongWords(const LCanvas& canvas, const wchar_t* text, int width) {
    size_t length = wcslen(text);
    wchar_t* joined = new wchar_t[length * 2 + 1];
    wchar_t* piece = new wchar_t[length + 1];
    size_t used = 0;
    const wchar_t* rest = text;
    while (*rest) {
        int n = FitTextPrefix(canvas, piece, rest, width);
        if (used)
            joined[used++] = L' ';
        wmemcpy(joined + used, piece, n);
        used += n;
        rest += n;
        while (*rest == L' ')
            ++rest;
    }
    joined[used] = 0;
    delete[] piece;
    return joined;
}

static bool FitsWidth(const LCanvas& canvas, const wchar_t* text, int width) {
    return MeasureWrappedTextWidth(canvas, text, width) <= width;
}

void DrawWrappedText(int top, int left, const LCanvas& canvas, const wchar_t* text, int width,
                     int height) {
    RECT rect = {left, top, left + width, top + height};
    if (FitsWidth(canvas, text, width)) {
        DrawTextAligned(canvas.dc, text, -1, &rect, DT_WORDBREAK | DT_NOPREFIX);
        return;
    }
    wchar_t* broken = BreakLongWords(canvas, text, width);
    DrawTextAligned(canvas.dc, broken, -1, &rect, DT_WORDBREAK | DT_NOPREFIX);
    delete[] broken;
}

int MeasureWrappedTextHeight(const LCanvas& canvas, const wchar_t* text, int width) {
    RECT rect = {0, 0, width, 32768};
    if (FitsWidth(canvas, text, width)) {
        DrawTextAligned(canvas.dc, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return rect.bottom - rect.top;
    }
    wchar_t* broken = BreakLongWords(canvas, text, width);
    DrawTextAligned(canvas.dc, broken, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    delete[] broken;
    return rect.bottom - rect.top;
}

// DrawText DT_CALCRECT of a text in a control's font; the size comes back in *size.
static void MeasureInControlFont(HWND control, const wchar_t* text, int width, UINT format,
                                 SIZE* size) {
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT rect = {0, 0, width, 0};
    DrawTextAligned(dc, text, -1, &rect, DT_CALCRECT | DT_NOPREFIX | format);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    size->cx = rect.right - rect.left;
    size->cy = rect.bottom - rect.top;
}

int MeasureControlTextWidth(HWND dialog, int id, const wchar_t* text) {
    SIZE size;
    MeasureInControlFont(GetDlgItem(dialog, id), text, 0, 0, &size);
    RECT padding = {0, 0, 20, 0};
    MapDialogRect(dialog, &padding);
    return size.cx + padding.right;
}

static void GetWindowTextCopy(HWND control, wchar_t** out) {
    int length = GetWindowTextLengthW(control);
    *out = new wchar_t[length + 1];
    GetWindowTextW(control, *out, length + 1);
}

int MeasureDialogItemTextHeight(HWND control, int width) {
    wchar_t* text;
    GetWindowTextCopy(control, &text);
    SIZE size;
    MeasureInControlFont(control, text, width, DT_WORDBREAK, &size);
    delete[] text;
    return size.cy;
}

int MeasureDlgItemText(HWND dialog, int id, const wchar_t* text, int width, SIZE* size) {
    MeasureInControlFont(GetDlgItem(dialog, id), text, width, width > 0 ? DT_WORDBREAK : 0, size);
    return size->cy;
}

int GetDlgItemTextWidth(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    wchar_t* text;
    GetWindowTextCopy(control, &text);
    SIZE size;
    MeasureInControlFont(control, text, 0, 0, &size);
    delete[] text;
    return size.cx;
}

int MeasureMessageTextHeight(HWND dialog, int width) {
    HWND control = GetDlgItem(dialog, 101);
    if (!control || GetWindowTextLengthW(control) == 0)
        return 0;
    return MeasureDialogItemTextHeight(control, width);
}

int MeasureTextHeightForWidth(HWND window, const wchar_t* text, int width) {
    SIZE size;
    MeasureInControlFont(window, text, width, DT_WORDBREAK, &size);
    return size.cy;
}
