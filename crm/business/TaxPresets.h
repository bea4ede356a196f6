#pragma once
// The tax preset of a country, written once into a new business's Misc\Tax record.

class LRecord;

struct TaxPreset {
    int taxSystem;   // 0 to 3
    int defaultRate; // number of the default rate
    const wchar_t* names[3];
    double rates[3]; // percent
    bool inclusive;
};

// The preset of a two-letter country code; the preset of no tax for countries not listed.
const TaxPreset& FindTaxPreset(const wchar_t* country);
// Stores the preset's fields into the Tax record.
void WriteTaxPreset(const TaxPreset& preset, LRecord& tax);
