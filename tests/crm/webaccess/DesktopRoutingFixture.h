#pragma once
// The desktop's web-access windows under test: the routing fixture with classic message boxes
// (their texts can be read), a recorder in place of the browser, and runners that host the
// "Web Access" page in a sheet of its own and show the advanced routing dialog.

#include "RoutingFixture.h"

#include "crm/webaccess/WebAccessSettingsPart.h"
#include "support/WindowTestSupport.h"

#include <functional>

class DesktopRoutingTest : public RoutingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the page, lets act work on it, then closes the sheet with OK.
    void RunPage(const std::function<void(HWND page)>& act);
    // Shows the dialog and lets act work on it; a dialog still open afterwards is cancelled.
    // Answers whether it closed with OK.
    bool RunAdvancedDialog(const std::function<void(HWND dialog)>& act);

    WebAccessSettingsPart m_part;
    LShellOpenRecorder m_opened;
};

// Answers the next box of that caption with the button, keeping what it said.
void AnswerBox(const wchar_t* caption, const wchar_t* button, std::wstring* text = nullptr);
