#include "crm/install/UninstallSystem.h"

#include "quarn/install/BackgroundService.h"
#include "quarn/install/LAutorunSystem.h"
#include "quarn/install/LTaskScheduler.h"
#include "quarn/install/RunAtLogon.h"

bool LUninstallSystem::RemoveBackgroundService() {
    return ::RemoveBackgroundService();
}

LAutorunSystem& LUninstallSystem::Autorun() {
    return SystemAutorun();
}

LTaskScheduler& LUninstallSystem::Scheduler() {
    return SystemTaskScheduler();
}

LUninstallSystem& ProgramUninstallSystem() {
    static LUninstallSystem system;
    return system;
}

void RemoveRunAtLogonValues(LUninstallSystem& system) {
    RemoveMachineRunValue(system.Autorun());
    DeleteUserRunValue();
}
