// Install tests: COM and the common controls are set up once for the process, as the desktop
// start does, for the setup wizard's pages.

#include "support/DesktopTestMain.h"

int main(int argc, char** argv) {
    return RunDesktopTests(argc, argv);
}
