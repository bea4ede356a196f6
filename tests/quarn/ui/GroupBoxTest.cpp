// Group boxes sit behind the controls they frame, so that a group box repainted alone does not
// paint over them (the record panels' test shows it on screen).

#include "TestDialogs.h"

#include <gtest/gtest.h>

namespace {

enum { kGroup = 1300, kInside = 1301, kRadioGroup = 1302 };

class FramedDialog : public CountingDialog {
public:
    FramedDialog() {
        onInit = [](CountingDialog* d) {
            // Made first, as the record panels make their group boxes before the rows.
            d->CreateChildControl(kGroup, L"Button", L"General", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                                  0);
            d->MoveControl(kGroup, 10, 40, 300, 120);
            d->CreateChildControl(kInside, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                  WS_EX_CLIENTEDGE);
            d->MoveControl(kInside, 30, 70, 200, 24);
            d->CreateChildControl(kRadioGroup, L"Button", L"Kind",
                                  WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX, 0);
            d->MoveControl(kRadioGroup, 10, 170, 300, 60);
        };
    }
};

struct GroupBoxTest : ModelessDialogTest<FramedDialog> {};

HWND LastChild(HWND parent) {
    HWND last = nullptr;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        last = child;
    return last;
}

} // namespace

TEST_F(GroupBoxTest, GroupBoxesGoBehindTheControlsAndClipThemselvesByThem) {
    HWND group = dialog.Item(kGroup), edit = dialog.Item(kInside);
    EXPECT_EQ(LastChild(window), group);
    EXPECT_TRUE(GetWindowLongW(group, GWL_STYLE) & WS_CLIPSIBLINGS);
    // A group box that starts a WS_GROUP keeps its place in the order.
    EXPECT_EQ(GetWindow(dialog.Item(kRadioGroup), GW_HWNDPREV), edit);
    EXPECT_FALSE(GetWindowLongW(dialog.Item(kRadioGroup), GWL_STYLE) & WS_CLIPSIBLINGS);
}
