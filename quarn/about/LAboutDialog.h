#pragma once
// The About box (template "LABOUT"): the about panel on the tab "About" and the licence terms
// on "License Terms", laid out around the panel's picture.

#include "quarn/about/LAboutPanel.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/LWindow.h"

enum LAboutControl {
    kAboutTabsId = 101,
    kAboutLicenseId = 998,
    kAboutPanelId = 999,
    // The tab control's selection change, forwarded as a command.
    kAboutTabChangedCommand = 1024,
};

class LAboutDialog : public LWindow {
public:
    LAboutDialog();

    void OnInitDialog() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Modal over the owner.
    void Show(HWND owner);

private:
    void Layout();
    void ShowTab(int tab);

    LAboutPanel m_panel;
    const wchar_t* m_licenseText;
    LSolidBrush m_whiteBrush{RGB(255, 255, 255)};
};
