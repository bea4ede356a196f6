#pragma once
// The pages of the options sheet and what they share: templates, help, the sheet's record of
// a page that saved.

#include "quarn/ui/pages/LPropertyPage.h"

class BusinessOptions;

enum OptionsTemplate : int {
    kUserAccountTemplate = 51,
    kCompanyPageTemplate = 58,
    kOtherPageTemplate = 59,
    kWebAccountsPageTemplate = 60,
    kQuickStartPageTemplate = 61,
};

extern const wchar_t kOptionsMessageCaption[];  // "Corvane Options", the sheet's title
extern const wchar_t kOptionsNotSavedCaption[]; // "Options Not Saved"

// A page of the options sheet made from its dialog resource, with a Help button.
class OptionsPage : public LPropertyPage {
public:
    // Binds the page to the descriptor.
    void Describe(PROPSHEETPAGEW& descriptor, int templateId);

protected:
    // Tells the sheet that the page stored something, so the sheet ends as "changed".
    void MarkSaved();
    // The record could not be read: the message box, and the page stays.
    bool RefuseUnreadable();
};
