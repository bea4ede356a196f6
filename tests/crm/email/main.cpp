// Window tests of the e-mail settings dialog: the common controls are registered once, as the
// program does.

#include "support/DesktopTestMain.h"

#include <commctrl.h>

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES);
}
