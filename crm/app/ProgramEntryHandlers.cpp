#include "crm/app/ProgramEntryHandlers.h"

#include "crm/main/GuiMain.h"
#include "quarn/service/ServiceMain.h"

void ProgramEntryHandlers::RunServiceDispatcher() {
    ::RunServiceDispatcher();
}

void ProgramEntryHandlers::GuiMain() {
    ::GuiMain();
}
