// Where the main window's parts sit: command bar at the top, the filter row below it, the
// current view under that, the info bar and the status bar at the bottom.
#include "crm/main/MainWindow.h"

namespace {

constexpr int kFilterWidth = 165;
constexpr int kClearWidth = 55;
constexpr int kRowGap = 3;

} // namespace

void MainWindow::OnSize(int, int) {
    Layout();
}

void MainWindow::Layout() {
    if (!m_window)
        return;
    RECT client;
    GetClientRect(m_window, &client);
    int width = client.right;
    int height = client.bottom;
    if (height < 1)
        return;

    LStatusBar& status = StatusBar();
    if (status.shown && status.window) {
        SendMessageW(status.window, WM_SIZE, 0, 0);
        RECT bar;
        GetWindowRect(status.window, &bar);
        height -= bar.bottom - bar.top;
        int parts[2] = {width * 60 / 100, -1};
        SendMessageW(status.window, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
    }

    int top = 0;
    if (HWND bar = CommandBar().Handle()) {
        int barHeight = CommandBar().PreferredHeight();
        MoveChildWindow(bar, 0, 0, width, barHeight);
        top = barHeight;
    }

    if (m_infoBar.IsShown() && m_infoBar.Handle()) {
        int barHeight = DluToPixelsY(kInfoBarHeightDlu);
        height -= barHeight;
        MoveChildWindow(m_infoBar.Handle(), 0, height, width, barHeight);
    }

    if (HWND pane = m_taskPane.Handle())
        MoveChildWindow(pane, 0, top, 0, height - top);

    int margin = DluToPixelsX(7) / 2;
    int rowTop = top + kRowGap;
    int rowHeight = DluToPixelsY(10);
    MoveChildWindow(Item(kFilterEditId), margin, rowTop, kFilterWidth, rowHeight + 4);
    MoveChildWindow(Item(kClearButtonId), margin + kFilterWidth + margin, rowTop, kClearWidth,
                    rowHeight + 5);

    int viewTop = rowTop + rowHeight + 5 + kRowGap;
    if (m_current && m_current->ViewWindow())
        MoveChildWindow(m_current->ViewWindow(), 0, viewTop, width, height - viewTop);

    RefreshTitle();
}
