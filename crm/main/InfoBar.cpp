#include "crm/main/InfoBar.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/frame/LMainFrame.h"

#include <cwchar>

namespace {

constexpr COLORREF kTopLine = 0x919191;
constexpr COLORREF kOutline = 0x328A9B;
constexpr COLORREF kHotOutline = 0x00009B;
constexpr COLORREF kFlatOutline = 0x6FADB9;
constexpr COLORREF kButtonFace = 0x7BC4D1;
constexpr COLORREF kBackground = 0xBBF6FF;
constexpr COLORREF kBackgroundBottom = 0x86EDFF;
constexpr int kCloseBoxSize = 8;

bool Inside(const RECT& rect, int x, int y) {
    return rect.right > rect.left && x >= rect.left && x < rect.right && y >= rect.top &&
           y < rect.bottom;
}

bool IsWindows81OrLater() {
    unsigned major = 0, minor = 0;
    GetWindowsVersion(&major, &minor);
    return major > 6 || (major == 6 && minor >= 3);
}

// A rectangle whose corners are cut by one pixel, drawn from lines.
void DrawCutCornerRect(const LCanvas& canvas, const RECT& r) {
    DrawLine(canvas, r.left + 1, r.top, r.right - 1, r.top);
    DrawLine(canvas, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1);
    DrawLine(canvas, r.left, r.top + 1, r.left, r.bottom - 1);
    DrawLine(canvas, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1);
}

} // namespace

InfoBar::InfoBar(LMainFrame& owner, LToolTipHolder* toolTips)
    : m_frame(owner), m_toolTips(toolTips) {}

void InfoBar::Create(HWND frame) {
    if (m_window || !frame)
        return;
    LControl::Create(&m_frame, kInfoBarControlId, 0, 0, 0, 0, WS_CHILD | WS_DISABLED);
    if (m_toolTips && m_window)
        m_frame.AddToolTip(m_toolTips, kInfoBarControlId, L"");
}

void InfoBar::Show(const wchar_t* text, const wchar_t* caption1, int command1,
                   const wchar_t* caption2, int command2) {
    FormatEscaped(m_text, sizeof m_text / sizeof m_text[0], L"%s", text ? text : L"");
    FormatEscaped(m_buttons[1].caption, 64, L"%s", caption1 ? caption1 : L"");
    m_buttons[1].command = command1;
    FormatEscaped(m_buttons[2].caption, 64, L"%s", caption2 ? caption2 : L"");
    m_buttons[2].command = command2;
    if (m_toolTips)
        m_frame.UpdateToolTipText(m_toolTips, kInfoBarControlId, m_text, nullptr, 0);
    if (m_visible) {
        Invalidate();
        return;
    }
    m_visible = true;
    m_hot = m_pressed = kNone;
    if (m_window) {
        EnableWindow(m_window, TRUE);
        ShowWindow(m_window, SW_SHOW);
    }
    ResizeFrame(true);
    Invalidate();
}

void InfoBar::Hide() {
    if (!m_visible)
        return;
    m_visible = false;
    m_hot = m_pressed = kNone;
    if (m_window) {
        EnableWindow(m_window, FALSE);
        ShowWindow(m_window, SW_HIDE);
    }
    ResizeFrame(false);
}

void InfoBar::ResizeFrame(bool grow) {
    HWND frame = m_frame.Handle();
    if (!frame)
        return;
    if (!IsZoomed(frame)) {
        RECT window;
        GetWindowRect(frame, &window);
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), &monitor);
        int workHeight = monitor.rcWork.bottom - monitor.rcWork.top;
        int height = window.bottom - window.top;
        int step = m_frame.DluToPixelsY(kInfoBarHeightDlu);
        int newHeight = height;
        // Only what the bar added is taken away again: a window too tall to grow keeps its
        // height when the bar goes.
        if (grow && height + step < workHeight) {
            newHeight = height + step;
            m_grownBy = step;
        } else if (!grow) {
            newHeight = height - m_grownBy;
            m_grownBy = 0;
        }
        if (newHeight != height)
            SetWindowPos(frame, nullptr, 0, 0, window.right - window.left, newHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT client;
    GetClientRect(frame, &client);
    m_frame.OnSize(client.right, client.bottom);
}

int InfoBar::Command(Element element) const {
    switch (element) {
    case kCloseBox:
        return kInfoBarCloseCommand;
    case kButton1:
    case kButton2:
        return m_buttons[element].command;
    default:
        return 0;
    }
}

InfoBar::Element InfoBar::HitTest(int x, int y) const {
    for (Element element : {kCloseBox, kButton1, kButton2})
        if (Inside(m_rects[element], x, y))
            return element;
    return kNone;
}

void InfoBar::LayoutElements(HDC dc) {
    int width = m_width, height = m_height;
    int closeRight = width - m_frame.DluToPixelsX(7);
    int closeTop = (height - kCloseBoxSize) / 2;
    m_rects[kCloseBox] = {closeRight - kCloseBoxSize, closeTop, closeRight,
                          closeTop + kCloseBoxSize};

    int right = width - m_frame.DluToPixelsX(7) - m_frame.DluToPixelsX(4) - kCloseBoxSize;
    int buttonHeight = m_frame.DluToPixelsY(14);
    int buttonTop = (height - buttonHeight) / 2;
    for (Element element : {kButton2, kButton1}) {
        if (!m_buttons[element].Shown()) {
            m_rects[element] = {};
            continue;
        }
        SIZE caption = {};
        const wchar_t* text = m_buttons[element].caption;
        GetTextExtentPoint32W(dc, text, int(wcslen(text)), &caption);
        int buttonWidth =
            caption.cx > m_frame.DluToPixelsX(60) ? caption.cx : m_frame.DluToPixelsX(60);
        m_rects[element] = {right - buttonWidth, buttonTop, right, buttonTop + buttonHeight};
        right -= buttonWidth + m_frame.DluToPixelsX(4);
    }
}

void InfoBar::DrawBackground(const LCanvas& canvas) {
    RECT all = {0, 0, m_width, m_height};
    if (IsWindows8OrLater())
        FillCanvasRectWithColor(canvas, kBackground, 0, 0, m_width, m_height);
    else if (!FillGradientRect(all, canvas, false, kBackground, kBackgroundBottom))
        FillCanvasRectWithColor(canvas, kBackground, 0, 0, m_width, m_height);
    LPen line(1, kTopLine);
    line.SelectInto(canvas);
    DrawLine(canvas, 0, 0, m_width, 0);
}

void InfoBar::DrawCloseBox(const LCanvas& canvas) {
    RECT r = m_rects[kCloseBox];
    if (m_pressed == kCloseBox && m_hot == kCloseBox)
        OffsetRect(&r, 1, 1);
    LPen pen(2, m_hot == kCloseBox ? kHotOutline : kOutline);
    pen.SelectInto(canvas);
    DrawLine(canvas, r.left, r.top, r.right, r.bottom);
    DrawLine(canvas, r.left, r.bottom - 1, r.right, r.top - 1);
}

void InfoBar::DrawButton(const LCanvas& canvas, Element element) {
    RECT r = m_rects[element];
    if (r.right <= r.left)
        return;
    bool hot = m_hot == element;
    if (m_pressed == element && hot)
        OffsetRect(&r, 1, 1);
    LPen pen(1, hot ? kHotOutline : kOutline);
    pen.SelectInto(canvas);
    if (IsWindows81OrLater()) {
        LSolidBrush face(kButtonFace);
        HGDIOBJ previous = SelectObject(canvas.dc, face.Handle());
        RoundRect(canvas.dc, r.left, r.top, r.right, r.bottom, 5, 5);
        SelectObject(canvas.dc, previous);
    } else {
        DrawCutCornerRect(canvas, r);
    }
    const wchar_t* text = m_buttons[element].caption;
    DrawTextW(canvas.dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void InfoBar::Draw(const LCanvas& canvas) {
    if (!m_font.Handle())
        m_font.CreateFromControl(m_frame.Handle(), 0, false, false);
    HGDIOBJ previousFont = SelectObject(canvas.dc, m_font.Handle());
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, GetSysColor(COLOR_INFOTEXT));
    LayoutElements(canvas.dc);
    DrawBackground(canvas);

    TEXTMETRICW metrics = {};
    GetTextMetricsW(canvas.dc, &metrics);
    int textTop = m_height / 2 - metrics.tmHeight / 2 + 1;
    int textRight = m_rects[kCloseBox].left - m_frame.DluToPixelsX(4);
    for (Element element : {kButton1, kButton2})
        if (m_rects[element].right > m_rects[element].left &&
            m_rects[element].left - m_frame.DluToPixelsX(4) < textRight)
            textRight = m_rects[element].left - m_frame.DluToPixelsX(4);
    RECT text = {m_frame.DluToPixelsX(12), textTop, textRight, textTop + m_frame.DluToPixelsY(10)};
    DrawTextW(canvas.dc, m_text, -1, &text,
              DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);

    DrawCloseBox(canvas);
    DrawButton(canvas, kButton1);
    DrawButton(canvas, kButton2);
    SelectObject(canvas.dc, previousFont);
}

void InfoBar::OnMouseMove(int x, int y) {
    Element hit = HitTest(x, y);
    if (hit != m_hot) {
        m_hot = hit;
        Invalidate();
    }
}

void InfoBar::OnMouseLeave() {
    if (m_hot == kNone && m_pressed == kNone)
        return;
    m_hot = m_pressed = kNone;
    Invalidate();
}

void InfoBar::OnLButtonDown(int x, int y) {
    m_pressed = m_hot = HitTest(x, y);
    if (m_pressed != kNone)
        SetCapture(m_window);
    Invalidate();
}

void InfoBar::OnLButtonUp(int x, int y) {
    if (GetCapture() == m_window)
        ReleaseCapture();
    Element hit = HitTest(x, y);
    Element pressed = m_pressed;
    if (pressed != kNone && hit == pressed) {
        int command = Command(pressed);
        Hide();
        if (command > 0 && m_frame.Handle())
            SendMessageW(m_frame.Handle(), WM_COMMAND, WPARAM(command), 0);
        return;
    }
    m_pressed = m_hot = kNone;
    Invalidate();
}
