// The second copy of the crash offer test: exception_offer_probe <sandbox base> takes the
// recorded exception as a starting copy of the program would. Exits 1 when this copy took it,
// 0 when it found none, 3 when the sandbox is gone.
#include "quarn/feedback/CrashReportOffer.h"
#include "quarn/settings/Settings.h"

#include "support/HelperArgs.h"
#include "support/RegistrySandbox.h"

int main() {
    HelperArgs args;
    if (args.argc < 2 || !RegistrySandbox::AttachToExisting(args.argv[1]))
        return 3;
    wchar_t text[kSettingTextSize];
    return TakeRecordedException(text, kSettingTextSize) ? 1 : 0;
}
