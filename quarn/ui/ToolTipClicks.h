#pragma once
// The tools of a dialog's shared tooltip window (LWindow::AddToolTip): a click on a control
// ends its tip until the pointer has left the control, as on Windows, so that a tip neither
// appears over what the click opened (a menu, another view) nor stays drawn there.

#include <windows.h>
#include <commctrl.h>

// The tool of a control whose tip window belongs to the dialog owner.
TTTOOLINFOW ToolTipToolInfo(HWND owner, HWND control, const wchar_t* text);
// Adds the control as a tool of the tip window (once; a second call sets its text).
bool AddClickAwareTool(HWND tip, HWND owner, HWND control, const wchar_t* text);
// Sets the tool's text. An emptied text hides the control's tip when it shows. While a click
// holds the tip back, the same text stays held back; a different one shows as usual.
void SetClickAwareToolText(HWND tip, HWND owner, HWND control, const wchar_t* text);
