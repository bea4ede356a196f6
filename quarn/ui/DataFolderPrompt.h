#pragma once
// The uninstaller's question whether the business data goes too.

#include <windows.h>

// Asks "Do you want to delete all data folders from your computer as well?"; "Delete All"
// deletes the data root with everything in it. True when the user chose to delete (and the
// data root is gone).
bool OfferDeleteDataFolders(HWND owner);
