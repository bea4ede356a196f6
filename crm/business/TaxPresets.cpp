#include "crm/business/TaxPresets.h"

#include "crm/records/RecordFields.h"
#include "quarn/base/WideText.h"
#include "quarn/store/LRecord.h"

namespace {

constexpr const wchar_t* kSalesTax = L"Sales Tax";
constexpr const wchar_t* kSalesTax2 = L"Sales Tax 2";
constexpr const wchar_t* kSalesTax3 = L"Sales Tax 3";

struct CountryPreset {
    const wchar_t* country;
    TaxPreset preset;
};

const CountryPreset kPresets[] = {
    {L"AU", {1, 1, {L"GST", kSalesTax2, kSalesTax3}, {10, 0, 0}, true}},
    {L"NZ", {1, 1, {L"GST", kSalesTax2, kSalesTax3}, {12.5, 0, 0}, true}},
    {L"AT", {3, 1, {L"USt.(20%)", L"USt.(12%)", L"USt.(10%)"}, {20, 12, 10}, false}},
    {L"CA", {1, 1, {L"GST+PST", kSalesTax2, kSalesTax3}, {14, 0, 0}, false}},
    {L"DE", {1, 1, {L"MwSt(19%)", L"MwSt(7%)", kSalesTax3}, {19, 7, 0}, false}},
    {L"FR", {3, 1, {L"TVA(19,6%)", L"TVA(5,5%)", L"TVA(2,1%)"}, {19.6, 5.5, 2.1}, false}},
    {L"IE", {3, 1, {L"VAT(21%)", L"VAT(13.5%)", L"VAT(4.8%)"}, {21, 13.5, 4.8}, false}},
    {L"NL", {2, 1, {L"BTW(19%)", L"BTW(6%)", kSalesTax3}, {19, 6, 0}, false}},
    {L"ZA", {1, 1, {L"VAT", kSalesTax2, kSalesTax3}, {14, 0, 0}, false}},
    {L"ES", {2, 1, {L"IVA(16%)", L"IVA(7%)", L"IVA(4%)"}, {16, 7, 4}, false}},
    {L"SE", {3, 1, {L"Moms(25%)", L"Moms(12%)", L"Moms(6%)"}, {25, 12, 6}, false}},
    {L"CH", {3, 1, {L"MWST(7,6%)", L"MWST(3,6%)", L"MWST(2,4%)"}, {7.6, 3.6, 2.4}, false}},
    {L"GB", {2, 1, {L"VAT(17.5%)", L"VAT(5%)", kSalesTax3}, {17.5, 5, 0}, false}},
};

const TaxPreset kNoTax = {0, 0, {kSalesTax, kSalesTax2, kSalesTax3}, {0, 0, 0}, false};

} // namespace

const TaxPreset& FindTaxPreset(const wchar_t* country) {
    for (const CountryPreset& row : kPresets) {
        if (CompareWide(row.country, country) == 0)
            return row.preset;
    }
    return kNoTax;
}

void WriteTaxPreset(const TaxPreset& preset, LRecord& tax) {
    static const wchar_t* const kNames[] = {kTaxName1, kTaxName2, kTaxName3};
    static const wchar_t* const kRates[] = {kTaxRate1, kTaxRate2, kTaxRate3};
    tax.SetInt(kTaxSystem, preset.taxSystem);
    for (int i = 0; i < 3; ++i) {
        tax.SetString(kNames[i], preset.names[i]);
        tax.SetDouble(kRates[i], preset.rates[i]);
    }
    tax.SetInt(kTaxDefaultRate, preset.defaultRate);
    tax.SetBool(kTaxInclusive, preset.inclusive);
}
