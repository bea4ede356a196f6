#include "quarn/ui/DataFolderPrompt.h"

#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/MessageBoxes.h"

bool OfferDeleteDataFolders(HWND owner) {
    if (!AskYesNo(L"Delete All", owner,
                  L"Do you want to delete all data folders from your computer as well?",
                  L"Confirm Delete Data Folders", L"No"))
        return false;
    return RemoveCommonDataFolder();
}
