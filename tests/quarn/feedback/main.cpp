// Feedback tests: COM and the common controls are set up once for the process, as the desktop
// start does (the survey's wizard and the choice dialogs are real windows).

#include "support/DesktopTestMain.h"

int main(int argc, char** argv) {
    return RunDesktopTests(argc, argv);
}
