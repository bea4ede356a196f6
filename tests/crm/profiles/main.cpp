// Window tests of the businesses dialog: the list view class is registered once, as the
// program does, and message boxes take the classic path so their texts can be read.

#include "quarn/ui/MessageBoxes.h"
#include "support/DesktopTestMain.h"

#include <commctrl.h>

int main(int argc, char** argv) {
    SetTaskDialogHidden(true);
    return RunWindowTests(argc, argv, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES);
}
