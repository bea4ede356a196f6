// Report tests: the common controls are registered once for the process, as the program does,
// for the prompts, the progress dialog and the list views.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES |
                                                  ICC_LINK_CLASS | ICC_DATE_CLASSES};
    InitCommonControlsEx(&init);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
