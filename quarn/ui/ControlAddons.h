#pragma once
// Add-ons that give plain controls extra behaviour without objects of their own: each
// subclasses its control once and keeps its state in named window properties of the control,
// removed again when the control is destroyed. The LWindow members (SetupListColumns,
// HideListColumn, MakeHyperlink, ...) are declared with the window base.

#include "quarn/ui/LWindow.h"

// Answers NM_CUSTOMDRAW of a list: even rows get the background colour, a row whose hidden
// "TextColorCol" cell holds "r.g.b" gets that text colour.
LRESULT PaintListRowColors(NMLVCUSTOMDRAW* draw, COLORREF evenRowColor);
// Windows XP: repaint the list at once on every vertical scroll.
void AddRepaintOnScroll(HWND list);

// Grey cue text in an empty edit; GetWindowText of the edit reads "" while it shows.
void SetEditPromptText(HWND edit, const wchar_t* text, bool keepWhileFocused);
// Replaces the prompt of the dialog's edit 113 (shown at once while the prompt is displayed).
void ChangeEditPromptText(HWND dialog, const wchar_t* text);
bool IsEditPromptActive(HWND edit);
// WM_CTLCOLOREDIT: grey text on the window colour for a bound edit while it shows its prompt.
INT_PTR EditPromptColorHook(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook);
void BindEditPromptColor(LWindow* window, int editId);

void ClearDlgItemToolTip(LWindow* dialog, LToolTipHolder* holder, int id);
// A tracking tip "Click to visit our website" at a screen point, kept inside the work area.
void ShowLinkToolTip(LToolTipHolder* holder, HWND window, int screenX, int screenY);
void HideLinkToolTip(LToolTipHolder* holder, HWND window);
