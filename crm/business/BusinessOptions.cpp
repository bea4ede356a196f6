#include "crm/business/BusinessOptions.h"

#include "crm/business/TaxPresets.h"
#include "crm/records/RecordFields.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/files/DataRoot.h"
#include "quarn/store/LRecord.h"

#include <map>
#include <mutex>
#include <string>

namespace {

enum PaperSize { kPaperA4 = 0, kPaperLetter = 1, kPaperLegal = 2 };

void ReadSymbol(const LRecord& options, const wchar_t* name, const wchar_t* fallback,
                wchar_t* out) {
    wchar_t value[kRecordIdSize];
    options.GetString(value, name, fallback);
    CopyStringW(value, out, kSymbolSize);
}

// The formats read from Misc\Options.
struct BusinessOptionValues {
    wchar_t decimalSymbol[kSymbolSize];
    wchar_t thousandsSymbol[kSymbolSize];
    int digitsAfterDecimalPoint;
    wchar_t currencySymbol[kSymbolSize];
    int currencyOrder;
    int currencyDigits;
};

// Between the object and a kept copy: both name the members alike.
template <class From, class To> void CopyOptionValues(const From& from, To& to) {
    CopyStringW(from.decimalSymbol, to.decimalSymbol, kSymbolSize);
    CopyStringW(from.thousandsSymbol, to.thousandsSymbol, kSymbolSize);
    to.digitsAfterDecimalPoint = from.digitsAfterDecimalPoint;
    CopyStringW(from.currencySymbol, to.currencySymbol, kSymbolSize);
    to.currencyOrder = from.currencyOrder;
    to.currencyDigits = from.currencyDigits;
}

// The values last read from each business's Misc\Options in this process. A record that exists
// but is held beyond the waits gives these instead: web pages load the options on every
// request, and first-use values written over the stored ones would replace them for good.
std::mutex g_lastReadLock;
std::map<std::wstring, BusinessOptionValues> g_lastRead;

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

bool BusinessOptions::SetFolder(const wchar_t* businessFolder) {
    CopyStringW(businessFolder, folder, kPathSize);
    return Load();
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

bool BusinessOptions::Load() {
    wchar_t misc[kPathSize];
    TableFolder(misc, kMiscTable);
    LRecord options;
    options.OpenOrCreate(kOptionsRecord, misc);
    if (!options.LoadedId()[0] && LRecord::Exists(misc, kOptionsRecord))
        return UseLastRead(misc);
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
    std::lock_guard<std::mutex> hold(g_lastReadLock);
    CopyOptionValues(*this, g_lastRead[misc]);
    return true;
}

bool BusinessOptions::UseLastRead(const wchar_t* misc) {
    std::lock_guard<std::mutex> hold(g_lastReadLock);
    auto found = g_lastRead.find(misc);
    if (found == g_lastRead.end())
        return false;
    CopyOptionValues(found->second, *this);
    return true;
}

int GetPaperSize(const LRecord& options) {
    int size = options.GetInt(kOptionsPaperSize, kPaperA4);
    return size == kPaperLetter || size == kPaperLegal ? size : kPaperA4;
}
