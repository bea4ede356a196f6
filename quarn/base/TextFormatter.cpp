#include "quarn/base/TextFormatter.h"

namespace text_format {

_locale_t CLocale() {
    // Made once on first use and kept for the life of the process.
    static _locale_t locale = _create_locale(LC_ALL, "C");
    return locale;
}

} // namespace text_format
