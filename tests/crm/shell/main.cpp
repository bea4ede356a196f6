// Tests of the shell integration: COM for the shortcuts and the common controls for the
// install-on-demand question, set up once as the program does.

#include "support/DesktopTestMain.h"

int main(int argc, char** argv) {
    return RunDesktopTests(argc, argv);
}
