#include "quarn/net/ServiceModeHook.h"

#include <atomic>

namespace {
std::atomic<bool> g_serviceProcess{false};
}

bool IsServiceProcess() {
    return g_serviceProcess;
}

void SetServiceProcess(bool service) {
    g_serviceProcess = service;
}
