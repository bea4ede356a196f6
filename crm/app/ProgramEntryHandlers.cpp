#include "crm/app/ProgramEntryHandlers.h"

#include "quarn/service/ServiceMain.h"

void ProgramEntryHandlers::RunServiceDispatcher() {
    ::RunServiceDispatcher();
}
