// Prints the locale defaults that a new business would get, for the locale and time zone that
// Wine took from the LANG, LC_ALL and TZ of this process's Unix environment:
// locale_probe <output file> [business folder] (paths with forward slashes).
// With a folder, the business is opened (initialising its options) and the options it read
// are printed too.
#include "crm/business/BusinessOptions.h"

#include "support/HelperArgs.h"

#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    HelperArgs args;
    if (args.argc < 2)
        return 2;
    // Written under another name and renamed at the end, so the caller never reads half a file.
    std::wstring partial = std::wstring(args.argv[1]) + L".part";
    FILE* out = _wfopen(partial.c_str(), L"w, ccs=UTF-8");
    if (!out)
        return 3;
    LocaleDefaults locale;
    ReadLocaleDefaults(locale);
    fwprintf(out,
             L"country=%ls\ndecimal=%ls\nthousands=%ls\ncurrency=%ls\norder=%d\ndigits=%d\n"
             L"date=%d\nbias=%d\n",
             locale.country, locale.decimalSymbol, locale.thousandsSymbol, locale.currencySymbol,
             locale.currencyOrder, locale.currencyDigits, locale.dateOrder, CurrentTimeZoneBias());
    if (args.argc > 2) {
        BusinessOptions options(args.argv[2]);
        fwprintf(out, L"options.currency=%ls\noptions.decimal=%ls\n", options.currencySymbol,
                 options.decimalSymbol);
    }
    fclose(out);
    return MoveFileW(partial.c_str(), args.argv[1]) ? 0 : 4;
}
