// Balloon tips that point at the control whose input was refused. The tip runs a small message
// loop of its own that closes it at the user's next action.

#include "quarn/ui/LWindow.h"

namespace {

const UINT kBalloonLifetimeMs = 15000;
const UINT_PTR kExpiryTimer = 1;

bool ClosesBalloon(UINT message) {
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_NCLBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_COMMAND:
    case WM_LBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

void LWindow::CloseBalloonTip() {
    m_balloonTarget = nullptr;
    HWND tip = m_balloonTip;
    m_balloonTip = nullptr;
    if (tip && IsWindow(tip)) {
        KillTimer(tip, reinterpret_cast<UINT_PTR>(this));
        KillTimer(tip, kExpiryTimer);
        DestroyWindow(tip);
    }
}

void LWindow::ShowBalloonTip(int controlId, const wchar_t* text, int icon, const wchar_t* title) {
    HWND control = Item(controlId);
    if (!control)
        return;
    SendMessageW(m_window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    CloseBalloonTip();
    m_balloonTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_BALLOON | TTS_CLOSE | TTS_NOPREFIX, 0, 0, 0, 0,
                                   m_window, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_balloonTip)
        return;
    m_balloonTarget = control;
    SendMessageW(m_balloonTip, TTM_SETMAXTIPWIDTH, 0, 300);
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_PARSELINKS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text ? text : L"");
    SendMessageW(m_balloonTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (title)
        SendMessageW(m_balloonTip, TTM_SETTITLEW, static_cast<WPARAM>(icon),
                     reinterpret_cast<LPARAM>(title));
    PositionBalloonTip();
    // The loop starts from the caller's message loop, after this returns.
    if (m_balloonTip)
        SetTimer(m_balloonTip, reinterpret_cast<UINT_PTR>(this), 0, BalloonLoopTimer);
}

void LWindow::PositionBalloonTip() {
    if (!m_balloonTip || !m_balloonTarget)
        return;
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(m_balloonTarget);
    if (!IsWindowVisible(m_window) || IsIconic(m_window)) {
        SendMessageW(m_balloonTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        CloseBalloonTip();
        return;
    }
    RECT area = m_balloonRect;
    if (area.right == 0)
        GetClientRect(m_balloonTarget, &area);
    POINT point = {(area.left + area.right) / 2, (area.top + area.bottom) / 2 + 2};
    ClientToScreen(m_balloonTarget, &point);
    SendMessageW(m_balloonTip, TTM_TRACKPOSITION, 0, MAKELPARAM(point.x, point.y));
    SendMessageW(m_balloonTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void CALLBACK LWindow::BalloonLoopTimer(HWND tip, UINT, UINT_PTR id, DWORD) {
    KillTimer(tip, id);
    auto* window = reinterpret_cast<LWindow*>(id);
    if (window->m_balloonTip == tip)
        window->RunBalloonLoop(tip);
}

void CALLBACK LWindow::BalloonExpiryTimer(HWND tip, UINT, UINT_PTR, DWORD) {
    // The loop notices the tip is gone and clears the window's balloon field.
    KillTimer(tip, kExpiryTimer);
    DestroyWindow(tip);
}

void LWindow::RunBalloonLoop(HWND tip) {
    SetTimer(tip, kExpiryTimer, kBalloonLifetimeMs, BalloonExpiryTimer);
    HWND parent = GetParent(tip);
    if (!parent)
        parent = GetWindow(tip, GW_OWNER);
    // The window object may be deleted while the loop runs; its destructor clears the flag.
    bool alive = true;
    m_balloonLoopAlive = &alive;
    MSG msg;
    while (IsWindow(tip)) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // The quit belongs to the outer loop: put it back with its exit code.
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            DestroyWindow(tip);
            break;
        }
        if (ClosesBalloon(msg.message))
            DestroyWindow(tip);
        if (parent && IsWindow(parent) && IsDialogMessageW(parent, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (!alive)
        return;
    m_balloonLoopAlive = nullptr;
    if (m_balloonTip == tip) {
        m_balloonTip = nullptr;
        m_balloonTarget = nullptr;
    }
}
