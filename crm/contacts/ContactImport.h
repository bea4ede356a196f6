#pragma once
// The main window's "Import contacts from Outlook" command: the contacts of the desktop mail
// client's default contacts folder become contacts of the active business, through farlink.dll.

#include "crm/main/DesktopParts.h"

class ContactImport : public ContactImportPart {
public:
    // True when contacts were created (the main window then refills its view).
    bool ImportContacts(HWND owner, BusinessOptions& options) override;
};

// Makes it the process's contact import part.
void AttachContactImport();
