// Window tests of the related lists, quick-add dialogs and the contact view: the common
// controls (date pickers among them) are registered once, as the program does.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES | ICC_DATE_CLASSES |
                                                  ICC_STANDARD_CLASSES | ICC_LINK_CLASS |
                                                  ICC_TAB_CLASSES};
    InitCommonControlsEx(&init);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
