#include "crm/app/ProgramEntryHandlers.h"

#include "crm/main/GuiMain.h"
#include "crm/web/WebPages.h"
#include "quarn/service/ServiceMain.h"

void ProgramEntryHandlers::RunServiceDispatcher() {
    InstallWebPages();
    ::RunServiceDispatcher();
}

void ProgramEntryHandlers::GuiMain() {
    ::GuiMain();
}
