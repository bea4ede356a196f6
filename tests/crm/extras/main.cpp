// Tests of the related programs: the common controls for their dialogs and wizard pages and COM
// for the shell, set up once as the program does.

#include "support/DesktopTestMain.h"

int main(int argc, char** argv) {
    return RunDesktopTests(argc, argv);
}
