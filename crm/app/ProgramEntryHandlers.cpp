#include "crm/app/ProgramEntryHandlers.h"

#include "crm/main/GuiMain.h"
#include "crm/web/WebPages.h"
#include "quarn/install/RunAtLogon.h"
#include "quarn/service/ServiceMain.h"

void ProgramEntryHandlers::RunServiceDispatcher() {
    InstallWebPages();
    ::RunServiceDispatcher();
}

void ProgramEntryHandlers::GuiMain() {
    ::GuiMain();
}

void ProgramEntryHandlers::ApplyAutorun(const wchar_t* setting) {
    ApplyAutorunSwitch(setting, SystemAutorun());
}
