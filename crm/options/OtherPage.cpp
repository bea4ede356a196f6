#include "crm/options/OtherPage.h"

#include "crm/business/BusinessOptions.h"
#include "crm/fax/FaxGatewayDialog.h"
#include "crm/main/DesktopParts.h"
#include "crm/options/MiscRecords.h"
#include "crm/records/RecordFields.h"
#include "quarn/base/NumberText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"
#include "quarn/pdf/PaperSizes.h"
#include "quarn/store/LRecord.h"

const wchar_t kMarginNotNumberText[] = L"Must be positive number.";
const wchar_t kTopMarginRangeText[] = L"The margin must be positive and less than 4.";
const wchar_t kSideMarginTooWideText[] =
    L"The margin is too wide for the paper. The side margin must be positive and at most "
    L"%.2f.";

namespace {

const wchar_t kInvalidMarginTitle[] = L"Invalid Margin";
const wchar_t* const kPaperSizes[] = {L"A4", L"Letter", L"Legal", nullptr};
constexpr double kMaxTopBottomMargin = 4;
constexpr double kMillimetresPerInch = 25.4;

void ShowMargin(LWindow* page, int controlId, double inches) {
    wchar_t text[64];
    FormatStringW(text, 64, L"%.2f", inches);
    page->SetControlText(controlId, text);
}

} // namespace

double GetWidestSideMargin(int paperSize) {
    double width, height;
    GetPageTypePaperMm(paperSize, &width, &height);
    return width / kMillimetresPerInch / 4;
}

void OtherPage::OnInitDialog() {
    FillComboBox(kPaperSizeId, kPaperSizes);
    LRecord options;
    m_unreadable = !OpenMiscRecordForEdit(m_options, kOptionsRecord, options);
    wchar_t text[kPathSize];
    SetControlText(kDecimalSymbolId, options.GetString(text, kOptionsDecimalSymbol, L"."));
    SetControlText(kThousandsSymbolId, options.GetString(text, kOptionsThousandsSymbol, L","));
    SetDlgItemInt(m_window, kDecimalDigitsId, options.GetInt(kOptionsDigitsAfterDecimalPoint, 0),
                  TRUE);
    SetComboSelection(kPaperSizeId, GetPaperSize(options));
    ShowMargin(this, kSideMarginId, options.GetDouble(kOptionsMarginSides));
    ShowMargin(this, kTopBottomMarginId, options.GetDouble(kOptionsMarginTopBottom));
    options.Close();
}

void OtherPage::OnHelp() {
    OpenHelpTopic(L"other");
}

void OtherPage::OnCommand(WPARAM wParam, UINT notification) {
    if (notification != BN_CLICKED)
        return;
    if (LOWORD(wParam) == kEmailSettingsButtonId)
        DesktopParts().emailSettings->ShowEmailSettings(m_window);
    else if (LOWORD(wParam) == kFaxSettingsButtonId)
        ShowFaxGatewayDialog(m_window);
}

bool OtherPage::ReadMargin(int controlId, double* value) {
    wchar_t text[kPathSize];
    if (!GetControlTextTrimmed(controlId, text) ||
        !NormalizeDecimalText(m_options.decimalSymbol, m_options.thousandsSymbol, text) ||
        !text[0]) {
        ShowValidationError(this, controlId, kMarginNotNumberText, kInvalidMarginTitle);
        return false;
    }
    *value = ParseCLocaleDouble(text);
    return true;
}

bool OtherPage::ValidateOk() {
    int paper = static_cast<int>(SendToItem(kPaperSizeId, CB_GETCURSEL, 0, 0));
    if (paper < 0)
        paper = 0;
    double sides, topBottom;
    if (!ReadMargin(kSideMarginId, &sides))
        return false;
    double widest = GetWidestSideMargin(paper);
    if (sides < 0 || sides > widest) {
        wchar_t text[256];
        FormatStringW(text, 256, kSideMarginTooWideText, widest);
        ShowValidationError(this, kSideMarginId, text, kInvalidMarginTitle);
        return false;
    }
    if (!ReadMargin(kTopBottomMarginId, &topBottom))
        return false;
    if (topBottom < 0 || topBottom >= kMaxTopBottomMargin) {
        ShowValidationError(this, kTopBottomMarginId, kTopMarginRangeText, kInvalidMarginTitle);
        return false;
    }
    LRecord options;
    if (m_unreadable || !OpenMiscRecordForEdit(m_options, kOptionsRecord, options))
        return RefuseUnreadable();
    wchar_t decimal[kPathSize], thousands[kPathSize];
    GetControlText(kDecimalSymbolId, decimal);
    GetControlText(kThousandsSymbolId, thousands);
    options.SetString(kOptionsDecimalSymbol, decimal[0] ? decimal : L".");
    options.SetString(kOptionsThousandsSymbol, thousands);
    options.SetInt(kOptionsPaperSize, paper);
    options.SetDouble(kOptionsMarginSides, sides);
    options.SetDouble(kOptionsMarginTopBottom, topBottom);
    options.SetInt(kOptionsDigitsAfterDecimalPoint,
                   static_cast<int>(GetDlgItemInt(m_window, kDecimalDigitsId, nullptr, FALSE)));
    if (!options.Flush()) {
        options.DropChanges();
        return RefuseUnreadable();
    }
    MarkSaved();
    return true;
}
