#include "crm/app/ProgramEntryHandlers.h"

#include "crm/main/GuiMain.h"
#include "crm/web/WebPages.h"
#include "quarn/service/ServiceMain.h"
#include "quarn/system/HelpAddresses.h"

void ProgramEntryHandlers::RunServiceDispatcher() {
    InstallWebPages();
    InstallServiceHelpAddress();
    ::RunServiceDispatcher();
}

void ProgramEntryHandlers::GuiMain() {
    InstallDesktopHelpAddress();
    ::GuiMain();
}
