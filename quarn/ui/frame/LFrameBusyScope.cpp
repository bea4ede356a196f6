#include "quarn/ui/frame/LFrameBusyScope.h"

namespace {

// GUI thread only, like every window of the frame.
int g_busyScopes = 0;

} // namespace

LFrameBusyScope::LFrameBusyScope() {
    ++g_busyScopes;
}

LFrameBusyScope::~LFrameBusyScope() {
    --g_busyScopes;
}

bool IsFrameBusy() {
    return g_busyScopes > 0;
}
