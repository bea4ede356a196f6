#pragma once
// The handlers of the modes this build has; the rest keep the base's "not available".

#include "crm/app/EntryHandlers.h"

class ProgramEntryHandlers : public EntryHandlers {
public:
    void RunServiceDispatcher() override;
    void GuiMain() override;
};
