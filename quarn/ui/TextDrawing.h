#pragma once
// Drawing and measuring text with word wrapping; words wider than the room are broken.

#include "quarn/ui/GdiHolders.h"

// DrawText; before Windows Vista a text at an odd address is copied to an even one first.
int DrawTextAligned(HDC dc, const wchar_t* text, int length, RECT* rect, UINT format);
void DrawTextAt(const LCanvas& canvas, int x, int y, const wchar_t* text);
void DrawTextCentered(const LCanvas& canvas, const wchar_t* text);
void DrawTextCenteredWrapped(const LCanvas& canvas, const wchar_t* text);
void DrawWrappedText(int top, int left, const LCanvas& canvas, const wchar_t* text, int width,
                     int height);
// The longest prefix whose wrapped width fits (at least one character): copied to out (which
// holds the text's length + 1), its length answered.
int FitTextPrefix(const LCanvas& canvas, wchar_t* out, const wchar_t* text, int width);
int MeasureTextWidth(const LCanvas& canvas, const wchar_t* text);
int MeasureWrappedTextWidth(const LCanvas& canvas, const wchar_t* text, int maxWidth);
int MeasureWrappedTextHeight(const LCanvas& canvas, const wchar_t* text, int width);
// Text width in the control's font plus 20 horizontal dialog units of the dialog.
int MeasureControlTextWidth(HWND dialog, int id, const wchar_t* text);
int MeasureDialogItemTextHeight(HWND control, int width);
int MeasureDlgItemText(HWND dialog, int id, const wchar_t* text, int width, SIZE* size);
int GetDlgItemTextWidth(HWND dialog, int id);
// Control 101's text wrapped to the width; 0 for an empty text.
int MeasureMessageTextHeight(HWND dialog, int width);
int MeasureTextHeightForWidth(HWND window, const wchar_t* text, int width);
