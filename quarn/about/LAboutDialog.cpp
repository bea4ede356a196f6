#include "quarn/about/LAboutDialog.h"

#include "quarn/about/AboutTexts.h"
#include "quarn/ui/WindowPlacement.h"

#include <commctrl.h>

namespace {

constexpr int kMarginDlu = 2;
constexpr int kButtonGapDlu = 4;
constexpr int kButtonHeightDlu = 14;

} // namespace

LAboutDialog::LAboutDialog() : m_licenseText(kLicenseTermsText) {}

void LAboutDialog::Show(HWND owner) {
    RunResourceDialog(this, owner, L"LABOUT");
}

void LAboutDialog::OnInitDialog() {
    SetCaption(L"About Corvane", m_window);
    static const wchar_t* const kTabs[] = {L"About", L"License Terms", nullptr};
    AddTabs(kTabs, kAboutTabsId);
    ForwardNotifyAsCommand(kAboutTabsId, TCN_SELCHANGE, kAboutTabChangedCommand);
    m_panel.Attach(Item(kAboutPanelId), true);
    SetControlText(kAboutLicenseId, m_licenseText);
    Layout();
    ShowTab(0);
    CenterWindowOnDesktop(m_window);
}

void LAboutDialog::Layout() {
    SIZE picture = m_panel.GetPictureSize();
    HWND tabs = Item(kAboutTabsId);
    int marginX = DluToPixelsX(kMarginDlu), marginY = DluToPixelsY(kMarginDlu);
    // The tab control as large as its display area needs to be for the picture.
    RECT area = {0, 0, picture.cx, picture.cy};
    TabCtrl_AdjustRect(tabs, TRUE, &area);
    OffsetRect(&area, marginX - area.left, marginY - area.top);
    SetWindowPos(tabs, nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT display = {0, 0, area.right - area.left, area.bottom - area.top};
    TabCtrl_AdjustRect(tabs, FALSE, &display);
    OffsetRect(&display, area.left, area.top);
    for (int id : {kAboutPanelId, kAboutLicenseId})
        SetWindowPos(Item(id), HWND_TOP, display.left, display.top, picture.cx, picture.cy,
                     SWP_NOACTIVATE);

    int buttonWidth = GetOkButtonWidth();
    int buttonHeight = DluToPixelsY(kButtonHeightDlu);
    int buttonTop = area.bottom + DluToPixelsY(kButtonGapDlu);
    MoveControl(IDOK, area.right - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    SetClientSize(m_window, area.right + marginX, buttonTop + buttonHeight + marginY);
}

void LAboutDialog::ShowTab(int tab) {
    SetDlgItemVisible(m_window, kAboutPanelId, tab == 0);
    SetDlgItemVisible(m_window, kAboutLicenseId, tab == 1);
}

void LAboutDialog::OnCommand(WPARAM wParam, UINT) {
    if (LOWORD(wParam) == kAboutTabChangedCommand)
        ShowTab(TabCtrl_GetCurSel(Item(kAboutTabsId)));
}

INT_PTR LAboutDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The read-only licence text on white, as a document.
    if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == Item(kAboutLicenseId)) {
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<INT_PTR>(m_whiteBrush.Handle());
    }
    return LWindow::WindowProc(message, wParam, lParam);
}
