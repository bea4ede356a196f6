// Window tests of backup and restore: the common controls are registered once, as the
// program does, and message boxes take the classic path so their texts can be read.

#include "quarn/ui/MessageBoxes.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    SetTaskDialogHidden(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
