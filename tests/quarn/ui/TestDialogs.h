#pragma once
// Small dialogs the window tests drive: an in-memory template that makes its controls in
// OnInitDialog, and counters of what the window base called.

#include "quarn/ui/LWindow.h"
#include "quarn/ui/WindowPlacement.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class CountingDialog : public LWindow {
public:
    enum { kEdit = 1001, kList = 1002, kLink = 1003, kLabel = 1004, kPicker = 1005 };

    void OnInitDialog() override {
        ++initCount;
        SetCaption(L"Corvane test dialog", m_window);
        SetClientSize(m_window, 420, 300);
        CreateChildControl(kEdit, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0);
        MoveControl(kEdit, 10, 10, 200, 22);
        CreateDefaultOkCancelButtons(this);
        LayoutDialogButtons(420, 300);
        if (onInit)
            onInit(this);
        // The edit's own creation notifications are not what the tests send.
        commands.clear();
    }
    void OnDestroy() override { ++destroyCount; }
    bool ValidateOk() override {
        ++validateOkCount;
        return allowOk;
    }
    void UpdateControls() override { ++updateCount; }
    void OnCommand(WPARAM wParam, UINT) override { commands.push_back(LOWORD(wParam)); }

    int initCount = 0;
    int destroyCount = 0;
    int validateOkCount = 0;
    int updateCount = 0;
    bool allowOk = true;
    std::vector<int> commands;
    std::function<void(CountingDialog*)> onInit;
};


// A test with a modeless dialog open for its whole run.
template <class Dialog> struct ModelessDialogTest : testing::Test {
    void SetUp() override {
        window = CreateModelessTestDialog(&dialog);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (IsWindow(window))
            DestroyWindow(window);
    }

    Dialog dialog;
    HWND window = nullptr;
};
using CountingDialogTest = ModelessDialogTest<CountingDialog>;
