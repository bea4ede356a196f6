#include "quarn/install/InstallParts.h"

namespace {

LShellIntegrationPart g_noShell;
LAntivirusPart g_noAntivirus;
LTrustedSetupPart g_noTrustedSetup;
LInstallParts g_parts{&g_noShell, &g_noAntivirus, &g_noTrustedSetup};

} // namespace

LInstallParts& GetInstallParts() {
    return g_parts;
}
