#include "crm/options/OptionsPages.h"

#include "crm/options/MiscRecords.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

const wchar_t kOptionsMessageCaption[] = L"Corvane Options";
const wchar_t kOptionsNotSavedCaption[] = L"Options Not Saved";

void OptionsPage::Describe(PROPSHEETPAGEW& descriptor, int templateId) {
    FillDescriptor(descriptor, PSP_HASHELP, MAKEINTRESOURCEW(templateId));
}

void OptionsPage::MarkSaved() {
    PropSheet_Changed(GetParent(m_window), m_window);
}

bool OptionsPage::RefuseUnreadable() {
    ShowErrorMessageBox(m_window, kMiscRecordUnreadableText, kOptionsNotSavedCaption);
    return false;
}
