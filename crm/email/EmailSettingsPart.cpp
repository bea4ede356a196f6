#include "crm/email/EmailSettingsPart.h"

#include "crm/email/EmailSettingsDialog.h"
#include "crm/main/DesktopParts.h"

namespace {

class EmailSettingsDialogPart : public EmailSettingsPart {
public:
    void ShowEmailSettings(HWND owner) override { ShowEmailSettingsDialog(owner); }
};

} // namespace

void AttachEmailSettings() {
    static EmailSettingsDialogPart part;
    DesktopParts().emailSettings = &part;
}
