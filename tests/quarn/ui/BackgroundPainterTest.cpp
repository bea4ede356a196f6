#include "TestDialogs.h"

#include "quarn/ui/LBackgroundPainter.h"

#include <gtest/gtest.h>

#include <stdlib.h>

namespace {

// A memory DC with a bitmap of the dialog's client size, filled with one colour.
class Surface {
public:
    Surface(HWND window, COLORREF fill) {
        RECT client;
        GetClientRect(window, &client);
        width = client.right;
        height = client.bottom;
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
    }
    ~Surface() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    int width, height;
};

bool Near(COLORREF a, COLORREF b, int tolerance) {
    return abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

struct PainterTest : CountingDialogTest {
    void SetUp() override {
        CountingDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        painter.Attach(&dialog);
    }
    LRESULT Erase(HDC dc) { return SendMessageW(window, WM_ERASEBKGND, (WPARAM)dc, 0); }

    LBackgroundPainter painter;
};

} // namespace

TEST_F(PainterTest, ASolidColourFillsTheWholeClientAreaAndTheSizeIsKept) {
    SIZE before = GetWindowSize(window);
    painter.SetSolidColor(RGB(10, 120, 200));
    SIZE after = GetWindowSize(window);
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
    Surface surface(window, RGB(255, 0, 0));
    EXPECT_NE(Erase(surface.dc), 0);
    EXPECT_EQ(surface.At(0, 0), RGB(10, 120, 200));
    EXPECT_EQ(surface.At(surface.width - 1, surface.height - 1), RGB(10, 120, 200));
}

TEST_F(PainterTest, ModeNoneLeavesWhateverIsBehindTheWindow) {
    painter.SetMode(LBackgroundPainter::kNone);
    Surface surface(window, RGB(0, 200, 0));
    EXPECT_NE(Erase(surface.dc), 0); // handled, so nothing else erases either
    EXPECT_EQ(surface.At(5, 5), RGB(0, 200, 0));
    EXPECT_EQ(surface.At(surface.width / 2, surface.height / 2), RGB(0, 200, 0));
    EXPECT_EQ(painter.PatternBrush(), nullptr);
}

TEST_F(PainterTest, WithoutAModeTheDialogErasesAsUsual) {
    Surface surface(window, RGB(0, 200, 0));
    EXPECT_EQ(painter.GetMode(), LBackgroundPainter::kNothing);
    Erase(surface.dc);
    EXPECT_EQ(painter.PatternBrush(), nullptr);
    EXPECT_EQ(surface.At(5, 5), GetSysColor(COLOR_BTNFACE));
}

TEST_F(PainterTest, AResizedWindowGetsAPatternOfItsNewSize) {
    painter.SetSolidColor(RGB(50, 60, 70));
    {
        Surface surface(window, 0);
        Erase(surface.dc);
    }
    SIZE first = painter.CachedSize();
    SIZE client = GetClientSize(window);
    EXPECT_EQ(first.cx, client.cx);
    EXPECT_EQ(first.cy, client.cy);

    SetClientSize(window, client.cx + 80, client.cy + 40);
    Surface bigger(window, RGB(255, 0, 0));
    Erase(bigger.dc);
    SIZE second = painter.CachedSize();
    EXPECT_EQ(second.cx, client.cx + 80);
    EXPECT_EQ(second.cy, client.cy + 40);
    // The pattern covers the new part too instead of repeating the old bitmap's edge.
    EXPECT_EQ(bigger.At(bigger.width - 1, bigger.height - 1), RGB(50, 60, 70));
}

TEST_F(PainterTest, GradientsRunFromTheFirstColourToTheSecondAlongTheirDirection) {
    SetClientSize(window, 256, 256);
    for (bool vertical : {true, false}) {
        if (vertical)
            painter.SetVerticalGradient(RGB(0, 0, 0), RGB(0, 0, 255));
        else
            painter.SetHorizontalGradient(RGB(0, 0, 0), RGB(0, 0, 255));
        Surface surface(window, RGB(255, 0, 0));
        Erase(surface.dc);
        // (along, across) of the gradient's direction.
        auto at = [&](int along, int across) {
            return vertical ? surface.At(across, along) : surface.At(along, across);
        };
        EXPECT_TRUE(Near(at(0, 100), RGB(0, 0, 0), 4)) << vertical;
        EXPECT_TRUE(Near(at(255, 100), RGB(0, 0, 255), 4)) << vertical;
        EXPECT_TRUE(Near(at(128, 100), RGB(0, 0, 128), 8)) << vertical;
        EXPECT_EQ(at(128, 0), at(128, 255)) << vertical;
    }
}

TEST_F(PainterTest, LabelsGetThePatternShiftedToTheirPlace) {
    HWND label = dialog.CreateStatic(1200, L"Label");
    dialog.MoveControl(1200, 50, 60, 100, 20);
    painter.SetSolidColor(RGB(1, 2, 3));
    Surface surface(window, 0);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(window, WM_CTLCOLORSTATIC, (WPARAM)surface.dc, (LPARAM)label));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush, painter.PatternBrush());
    EXPECT_EQ(GetBkMode(surface.dc), TRANSPARENT);
    POINT origin;
    GetBrushOrgEx(surface.dc, &origin);
    EXPECT_EQ(origin.x, -50);
    EXPECT_EQ(origin.y, -60);
}

TEST_F(PainterTest, ABitmapIsStretchedOverTheClientArea) {
    // A 2 x 1 bitmap: the left half of the window takes the first pixel, the right the second.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 2, 1);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    SetPixel(dc, 1, 0, RGB(0, 0, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    painter.SetBitmap(bitmap);
    Surface surface(window, 0);
    Erase(surface.dc);
    EXPECT_TRUE(Near(surface.At(2, surface.height / 2), RGB(255, 0, 0), 8));
    EXPECT_TRUE(Near(surface.At(surface.width - 3, surface.height / 2), RGB(0, 0, 255), 8));
    DeleteObject(bitmap);
}

namespace {

// Draws a mark over its background, as the progress dialog's painter draws its content.
class MarkPainter : public LDialogPainter {
public:
    void Draw(const LCanvas& canvas) override {
        ++draws;
        FillCanvasRectWithColor(canvas, RGB(255, 255, 0), 10, 10, 5, 5);
    }
    int draws = 0;
};

} // namespace

TEST(DialogPainter, DrawsItsContentOverTheBackground) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    MarkPainter painter;
    painter.Attach(&dialog);
    painter.SetSolidColor(RGB(0, 0, 90));
    Surface surface(window, 0);
    SendMessageW(window, WM_ERASEBKGND, (WPARAM)surface.dc, 0);
    EXPECT_GE(painter.draws, 1);
    EXPECT_EQ(surface.At(12, 12), RGB(255, 255, 0));
    EXPECT_EQ(surface.At(30, 30), RGB(0, 0, 90));
    DestroyWindow(window);
}
