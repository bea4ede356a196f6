#include "quarn/ui/GroupBoxes.h"

#include "quarn/ui/LWindow.h"

#include <vector>

namespace {

bool IsMovableGroupBox(HWND control) {
    wchar_t className[16] = L"";
    GetClassNameW(control, className, 16);
    LONG style = GetWindowLongW(control, GWL_STYLE);
    return lstrcmpiW(className, L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX &&
           !(style & WS_GROUP);
}

} // namespace

void KeepGroupBoxesBehind(HWND dialog) {
    std::vector<HWND> boxes;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsMovableGroupBox(child))
            boxes.push_back(child);
    for (HWND box : boxes) {
        SetWindowLongW(box, GWL_STYLE, GetWindowLongW(box, GWL_STYLE) | WS_CLIPSIBLINGS);
        SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                         OffScreenMoveFlags(box));
    }
}
