// Main window tests: COM and the common controls are set up once for the process, as the
// desktop start does.

#include "support/DesktopTestMain.h"

int main(int argc, char** argv) {
    return RunDesktopTests(argc, argv);
}
