#pragma once
// The active business: its folder and the number and currency formats kept in its record
// Misc\Options. The desktop's main window owns one; each web page builds its own for its
// request.

#include "crm/business/LocaleDefaults.h"
#include "quarn/files/LPaths.h"

class LRecord;

class BusinessOptions {
public:
    // The locale values, then the primary business (the data root), loaded.
    BusinessOptions();
    // The locale values, then the business in folder, loaded.
    explicit BusinessOptions(const wchar_t* folder);
    BusinessOptions(const BusinessOptions&) = delete;
    BusinessOptions& operator=(const BusinessOptions&) = delete;

    // Switches to another business folder and loads its options (the answer of Load).
    bool SetFolder(const wchar_t* folder);
    // Opens or creates Misc\Options. The first time (Init 0) it writes the locale values, the
    // paper size and Init = "1", and the country's tax preset into Misc\Tax; then it reads the
    // options back (cutting each symbol to 10 characters). A record that exists but cannot be
    // read (held by another process beyond the waits) is left alone: the values this process
    // read from it last are used, and without such values the answer is false and the members
    // keep what they held.
    bool Load();

    const wchar_t* Folder() const { return folder; }
    // The folder of a table of this business (created when missing) into out (260).
    wchar_t* TableFolder(wchar_t* out, const wchar_t* table) const;

    wchar_t decimalSymbol[kSymbolSize] = L".";
    wchar_t thousandsSymbol[kSymbolSize] = L",";
    int digitsAfterDecimalPoint = 0;
    wchar_t currencySymbol[kSymbolSize] = L"$";
    int currencyOrder = 0; // 0 before the amount, 1 after
    int currencyDigits = 2;
    int dateOrder = 0; // the user locale's LOCALE_IDATE
    wchar_t folder[kPathSize] = {};
    // The values a business starts with (read from the locale once, by the constructor).
    LocaleDefaults locale;

private:
    void InitializeOptions(LRecord& options) const;
    bool UseLastRead(const wchar_t* miscFolder);
};

// PaperSize of an Options record: 1 (Letter) or 2 (Legal), else 0 (A4).
int GetPaperSize(const LRecord& options);
