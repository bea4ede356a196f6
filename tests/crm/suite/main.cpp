// Tests of the suite launcher: the common controls for its tabs, list and balloons and COM for
// the shell, set up once as the program does.

#include "support/DesktopTestMain.h"

int main(int argc, char** argv) {
    return RunDesktopTests(argc, argv);
}
