#include "crm/business/BusinessOptions.h"

#include "crm/business/TaxPresets.h"
#include "crm/records/RecordFields.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/files/DataRoot.h"
#include "quarn/store/LRecord.h"

namespace {

enum PaperSize { kPaperA4 = 0, kPaperLetter = 1, kPaperLegal = 2 };

void ReadSymbol(const LRecord& options, const wchar_t* name, const wchar_t* fallback,
                wchar_t* out) {
    wchar_t value[kRecordIdSize];
    options.GetString(value, name, fallback);
    CopyStringW(value, out, kSymbolSize);
}

} // namespace

BusinessOptions::BusinessOptions() {
    ReadLocaleDefaults(locale);
    dateOrder = locale.dateOrder;
    SetFolder(DataRootFolder());
}

BusinessOptions::BusinessOptions(const wchar_t* businessFolder) {
    ReadLocaleDefaults(locale);
    dateOrder = locale.dateOrder;
    SetFolder(businessFolder);
}

void BusinessOptions::SetFolder(const wchar_t* businessFolder) {
    CopyStringW(businessFolder, folder, kPathSize);
    Load();
}

wchar_t* BusinessOptions::TableFolder(wchar_t* out, const wchar_t* table) const {
    return LRecord::MakeTableFolder(out, folder, table);
}

void BusinessOptions::InitializeOptions(LRecord& options) const {
    options.SetString(kOptionsCurrencySymbol, locale.currencySymbol);
    options.SetInt(kOptionsCurrencyOrder, locale.currencyOrder);
    options.SetInt(kOptionsCurrencyDigits, locale.currencyDigits);
    options.SetString(kOptionsDecimalSymbol, locale.decimalSymbol);
    options.SetString(kOptionsThousandsSymbol, locale.thousandsSymbol);
    options.SetInt(kOptionsDigitsAfterDecimalPoint, locale.digitsAfterDecimalPoint);
    bool northAmerica =
        CompareWide(locale.country, L"US") == 0 || CompareWide(locale.country, L"CA") == 0;
    options.SetInt(kOptionsPaperSize, northAmerica ? kPaperLegal : kPaperA4);
    options.SetString(kOptionsInit, L"1");
}

void BusinessOptions::Load() {
    wchar_t misc[kPathSize];
    TableFolder(misc, kMiscTable);
    LRecord options;
    options.OpenOrCreate(kOptionsRecord, misc);
    if (options.GetInt(kOptionsInit, 0) == 0) {
        InitializeOptions(options);
        options.Flush();
        // A preset already there (a restored business) is kept.
        if (!LRecord::Exists(misc, kTaxRecord)) {
            LRecord tax;
            tax.OpenOrCreate(kTaxRecord, misc);
            WriteTaxPreset(FindTaxPreset(locale.country), tax);
            tax.Flush();
        }
    }
    ReadSymbol(options, kOptionsCurrencySymbol, L"$", currencySymbol);
    currencyOrder = options.GetInt(kOptionsCurrencyOrder, 0);
    currencyDigits = options.GetInt(kOptionsCurrencyDigits, 2);
    ReadSymbol(options, kOptionsDecimalSymbol, L".", decimalSymbol);
    ReadSymbol(options, kOptionsThousandsSymbol, L",", thousandsSymbol);
    digitsAfterDecimalPoint = options.GetInt(kOptionsDigitsAfterDecimalPoint, 0);
}

int GetPaperSize(const LRecord& options) {
    int size = options.GetInt(kOptionsPaperSize, kPaperA4);
    return size == kPaperLetter || size == kPaperLegal ? size : kPaperA4;
}
