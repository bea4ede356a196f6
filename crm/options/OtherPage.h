#pragma once
// The options sheet's "Other" page: the business's number format, paper size and report
// margins (record Misc\Options), and the e-mail and fax settings dialogs.

#include "crm/options/OptionsPages.h"

class BusinessOptions;

enum OtherPageControl : int {
    kDecimalSymbolId = 127,
    kThousandsSymbolId = 129,
    kDecimalDigitsId = 131,
    kPaperSizeId = 133,
    kEmailSettingsButtonId = 137,
    kFaxSettingsButtonId = 139,
    kSideMarginId = 143,
    kTopBottomMarginId = 145,
};

extern const wchar_t kMarginNotNumberText[];   // "Must be positive number."
extern const wchar_t kTopMarginRangeText[];    // "The margin must be positive and less than 4."
extern const wchar_t kSideMarginTooWideText[]; // "%.2f": the widest side margin of the paper

// The widest side margin, in inches, that the reports keep for the paper (0 A4, 1 Letter,
// 2 Legal): a quarter of its width.
double GetWidestSideMargin(int paperSize);

class OtherPage : public OptionsPage {
public:
    explicit OtherPage(BusinessOptions& options) : m_options(options) {}

    void OnInitDialog() override;
    bool ValidateOk() override;
    void OnHelp() override;
    void OnCommand(WPARAM wParam, UINT notification) override;

private:
    // The edit's number in the business's format; false, with the balloon shown, when it is
    // not one.
    bool ReadMargin(int controlId, double* value);

    BusinessOptions& m_options;
    bool m_unreadable = false;
};
