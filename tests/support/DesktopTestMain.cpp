#include "DesktopTestMain.h"

#include <commctrl.h>
#include <objbase.h>

#include <gtest/gtest.h>

int RunWindowTests(int argc, char** argv, DWORD controlClasses) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, controlClasses};
    InitCommonControlsEx(&controls);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

int RunDesktopTests(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int result =
        RunWindowTests(argc, argv, ICC_WIN95_CLASSES | ICC_USEREX_CLASSES | ICC_STANDARD_CLASSES);
    CoUninitialize();
    return result;
}
