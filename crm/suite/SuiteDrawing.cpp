#include "crm/suite/SuiteDrawing.h"

#include "quarn/ui/GdiHolders.h"

namespace {

constexpr COLORREF kFrameColor = RGB(129, 130, 135);
constexpr COLORREF kPressedFrameColor = RGB(209, 209, 209);

int ScaleComponent(int value, double factor) {
    int scaled = static_cast<int>(value * factor);
    return scaled > 255 ? 255 : scaled;
}

void FrameRectangle(HDC dc, const RECT& rect, COLORREF color) {
    LSolidBrush brush(color);
    FrameRect(dc, &rect, brush.Handle());
}

} // namespace

COLORREF SuiteButtonFace(bool installed, SuiteButtonState state) {
    int blue = installed ? 192 : 92;
    switch (state) {
    case SuiteButtonState::Hot:
        return RGB(113, 245, blue + 30);
    case SuiteButtonState::Pressed:
        return RGB(73, 175, blue - 30);
    default:
        return RGB(83, 215, blue);
    }
}

COLORREF ScaleColor(COLORREF color, double factor) {
    return RGB(ScaleComponent(GetRValue(color), factor), ScaleComponent(GetGValue(color), factor),
               ScaleComponent(GetBValue(color), factor));
}

void DrawSuiteButton(HDC dc, const RECT& button, bool installed, SuiteButtonState state,
                     HFONT font) {
    COLORREF face = SuiteButtonFace(installed, state);
    COLORREF top = ScaleColor(face, 1.05);
    COLORREF bottom = ScaleColor(face, 0.87);
    // One gradient fill: a brush per pixel row cost a brush made and freed per row on every
    // repaint, and every hover repaints.
    LCanvas canvas;
    canvas.dc = dc;
    canvas.rect = button;
    if (!FillGradientRect(button, canvas, false, top, bottom)) {
        LSolidBrush brush(face);
        FillRect(dc, &button, brush.Handle());
    }
    bool pressed = state == SuiteButtonState::Pressed;
    RECT outside = {button.left - 1, button.top - 1, button.right + 1, button.bottom + 1};
    FrameRectangle(dc, outside, pressed ? kPressedFrameColor : kFrameColor);
    if (pressed)
        FrameRectangle(dc, button, kPressedFrameColor);

    HGDIOBJ oldFont = SelectObject(dc, font);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, RGB(255, 255, 255));
    RECT text = button;
    DrawTextW(dc, installed ? L"Run It Now" : L"Try It Now", -1, &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}
