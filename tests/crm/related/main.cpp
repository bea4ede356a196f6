// Window tests of the related lists, quick-add dialogs and the contact view: the common
// controls (date pickers among them) are registered once, as the program does.

#include "support/DesktopTestMain.h"

#include <commctrl.h>

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv,
                          ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES |
                              ICC_LINK_CLASS | ICC_TAB_CLASSES);
}
