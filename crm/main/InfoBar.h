#pragma once
// The yellow strip above the main window's status bar (control 9599): a message, up to two
// buttons and a close box. The push notifications show it; a click on an element hides the bar
// and sends the element's command to the main window (the close box always sends 813).

#include "quarn/ui/controls/LControl.h"
#include "quarn/ui/frame/FrameParts.h"

class LMainFrame;
struct LToolTipHolder;

constexpr int kInfoBarControlId = 9599;
constexpr int kInfoBarCloseCommand = 813;

class InfoBar : public LBufferedControl, public LFrameInfoBar {
public:
    // The elements of the bar; hot and pressed name one of them or kNone.
    enum Element { kNone = -1, kCloseBox = 0, kButton1 = 1, kButton2 = 2 };

    InfoBar(LMainFrame& owner, LToolTipHolder* toolTips);

    // The hidden, disabled control 9599 of the frame window.
    void Create(HWND frame) override;
    bool IsShown() const override { return m_visible; }

    // A caption of null (or "") means no such button. Shown already: only the texts change.
    void Show(const wchar_t* text, const wchar_t* caption1, int command1, const wchar_t* caption2,
              int command2);
    void Hide();

    const wchar_t* Text() const { return m_text; }
    Element HotElement() const { return m_hot; }
    Element PressedElement() const { return m_pressed; }
    // Set while painting (client coordinates); empty for an element that is not shown.
    RECT ElementRect(Element element) const { return m_rects[element]; }

    void Draw(const LCanvas& canvas) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseLeave() override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;

private:
    struct Button {
        wchar_t caption[64] = {};
        int command = 0;
        bool Shown() const { return caption[0] != 0; }
    };

    // A normal window grows by the bar's height when it shows (when the work area has room)
    // and shrinks by what it grew when it hides; the frame is laid out again either way.
    void ResizeFrame(bool grow);
    Element HitTest(int x, int y) const;
    int Command(Element element) const;
    void LayoutElements(HDC dc);
    void DrawBackground(const LCanvas& canvas);
    void DrawCloseBox(const LCanvas& canvas);
    void DrawButton(const LCanvas& canvas, Element element);

    LMainFrame& m_frame;
    LToolTipHolder* m_toolTips;
    bool m_visible = false;
    // The pixels the bar added to the window's height when it showed (0: none).
    int m_grownBy = 0;
    wchar_t m_text[1024] = {};
    Button m_buttons[3]; // index 0 unused: the close box has no caption
    RECT m_rects[3] = {};
    Element m_hot = kNone;
    Element m_pressed = kNone;
    LFont m_font;
};
