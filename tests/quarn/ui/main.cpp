// Window tests: the common controls are registered once for the process, as the program does.

#include "support/DesktopTestMain.h"

#include <commctrl.h>

int main(int argc, char** argv) {
    return RunWindowTests(
        argc, argv, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES | ICC_LINK_CLASS);
}
