#include "crm/options/OptionsPages.h"

#include "crm/options/MiscRecords.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

const wchar_t kOptionsMessageCaption[] = L"Corvane Options";
const wchar_t kOptionsNotSavedCaption[] = L"Options Not Saved";

void OptionsPage::Describe(PROPSHEETPAGEW& descriptor, int templateId) {
    descriptor = {};
    descriptor.dwSize = sizeof descriptor;
    descriptor.dwFlags = PSP_HASHELP;
    descriptor.hInstance = GetModuleHandleW(nullptr);
    descriptor.pszTemplate = MAKEINTRESOURCEW(templateId);
    descriptor.pfnDlgProc = LPropertyPage::DialogProc;
    descriptor.lParam = reinterpret_cast<LPARAM>(this);
}

void OptionsPage::MarkSaved() {
    PropSheet_Changed(GetParent(m_window), m_window);
}

bool OptionsPage::RefuseUnreadable() {
    ShowErrorMessageBox(m_window, kMiscRecordUnreadableText, kOptionsNotSavedCaption);
    return false;
}
