#pragma once
// Window properties that a subclassing add-on reads on every message of its control (the
// previous window procedure, the handler): each is kept as the window property of its name,
// as the toolkit names them, and in a table of the thread that set it, which is what reads
// answer from. Under Wine every property read is a round trip to the wineserver, and a list
// being filled gets a message or two per row. Set, read and remove such a property only here.

#include <windows.h>

void SetMirroredProp(HWND window, const wchar_t* name, HANDLE value);
// The value; another thread's windows, or a property set elsewhere, are read from the window.
HANDLE GetMirroredProp(HWND window, const wchar_t* name);
// Removes it from the window and the table; answers the value it had.
HANDLE RemoveMirroredProp(HWND window, const wchar_t* name);
