#pragma once
// The hidden windows a second start of the program hands over to: the instance window of the
// main loop and the chain window of the installer's and uninstaller's choice dialogs. Each
// keeps the window it stands for in GWLP_USERDATA and passes the activation request on to it.

#include <windows.h>

// Registers the class (once) and creates a window of it titled "Corvane" with no style, size
// or parent; the owner goes into GWLP_USERDATA. The activation message is let through the
// integrity-level filter where the system has one. False when the window was not created.
bool CreateInstanceWindow(HWND* window, HWND owner, const wchar_t* className);
// The activation request goes on (SendMessage) to the window in GWLP_USERDATA.
LRESULT CALLBACK InstanceWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Points the instance window at the window it stands for.
void SetInstanceWindowOwner(HWND instanceWindow, HWND owner);
