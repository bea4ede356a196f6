#include "crm/backup/ServiceControl.h"

#include "quarn/install/BackgroundService.h"

namespace {

BackgroundServiceControl* g_attached = nullptr;

} // namespace

bool BackgroundServiceControl::IsRunning() {
    return IsBackgroundServiceRunning();
}

bool BackgroundServiceControl::Stop() {
    return StopBackgroundService();
}

bool BackgroundServiceControl::Start() {
    return StartBackgroundService();
}

BackgroundServiceControl& ServiceControl() {
    static BackgroundServiceControl real;
    return g_attached ? *g_attached : real;
}

void SetServiceControl(BackgroundServiceControl* control) {
    g_attached = control;
}
