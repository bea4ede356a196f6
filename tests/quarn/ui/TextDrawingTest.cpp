#include "TestDialogs.h"

#include "quarn/ui/TextDrawing.h"

#include <gtest/gtest.h>

#include <wchar.h>

namespace {

// A white memory canvas with a 16-pixel Arial selected.
class TextCanvas {
public:
    explicit TextCanvas(bool italic = false, int width = 400, int height = 300)
        : m_font(CreateFontW(-16, 0, 0, 0, FW_NORMAL, italic, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                             0, 0, L"Arial")) {
        HDC screen = GetDC(nullptr);
        canvas.dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        m_oldBitmap = SelectObject(canvas.dc, m_bitmap);
        m_oldFont = SelectObject(canvas.dc, m_font);
        canvas.rect = {0, 0, width, height};
        FillRect(canvas.dc, &canvas.rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(canvas.dc, RGB(0, 0, 0));
        SetBkMode(canvas.dc, TRANSPARENT);
    }
    ~TextCanvas() {
        SelectObject(canvas.dc, m_oldFont);
        SelectObject(canvas.dc, m_oldBitmap);
        DeleteObject(m_bitmap);
        DeleteObject(m_font);
        DeleteDC(canvas.dc);
    }
    // The box around every pixel that is not white.
    RECT InkBounds() const {
        RECT box = {canvas.rect.right, canvas.rect.bottom, -1, -1};
        for (int y = 0; y < canvas.rect.bottom; ++y)
            for (int x = 0; x < canvas.rect.right; ++x)
                if (GetPixel(canvas.dc, x, y) != RGB(255, 255, 255)) {
                    box.left = x < box.left ? x : box.left;
                    box.top = y < box.top ? y : box.top;
                    box.right = x > box.right ? x : box.right;
                    box.bottom = y > box.bottom ? y : box.bottom;
                }
        return box;
    }
    int LineHeight() const {
        TEXTMETRICW metrics;
        GetTextMetricsW(canvas.dc, &metrics);
        return metrics.tmHeight;
    }

    LCanvas canvas;

private:
    HFONT m_font;
    HBITMAP m_bitmap;
    HGDIOBJ m_oldBitmap, m_oldFont;
};

const wchar_t kLongWord[] = L"Supercalifragilisticexpialidocious";

} // namespace

TEST(TextDrawing, AWordWiderThanTheRoomIsBrokenOverSeveralLinesNeverClipped) {
    TextCanvas text;
    const int left = 20, top = 10, width = 60;
    int wholeWidth = MeasureTextWidth(text.canvas, kLongWord);
    ASSERT_GT(wholeWidth, 3 * width);
    int height = MeasureWrappedTextHeight(text.canvas, kLongWord, width);
    // Every piece fits the width, so there are at least as many lines as widths in the word.
    EXPECT_GE(height, (wholeWidth / width) * text.LineHeight());

    DrawWrappedText(top, left, text.canvas, kLongWord, width, 32768);
    RECT ink = text.InkBounds();
    ASSERT_GE(ink.right, 0);
    EXPECT_GE(ink.left, left);
    EXPECT_LT(ink.right, left + width);
    EXPECT_GE(ink.top, top);
    EXPECT_GT(ink.bottom - ink.top, 2 * text.LineHeight());
    EXPECT_LE(ink.bottom, top + height);
}

TEST(TextDrawing, WrappedTextThatFitsKeepsItsWordsWhole) {
    TextCanvas text;
    int line = text.LineHeight();
    EXPECT_EQ(MeasureWrappedTextHeight(text.canvas, L"Short", 200), line);
    // Two words that do not fit one line go on two lines, and no word is cut.
    int oneWord = MeasureTextWidth(text.canvas, L"Customers");
    int twoWords = MeasureTextWidth(text.canvas, L"Customers Accounts");
    EXPECT_EQ(
        MeasureWrappedTextHeight(text.canvas, L"Customers Accounts", (oneWord + twoWords) / 2),
        2 * line);
    EXPECT_LE(MeasureWrappedTextWidth(text.canvas, L"Customers Accounts", (oneWord + twoWords) / 2),
              (oneWord + twoWords) / 2);
}

TEST(TextDrawing, FitTextPrefixFindsTheLongestPrefixThatFits) {
    TextCanvas text;
    const int width = 70;
    wchar_t prefix[64];
    int n = FitTextPrefix(text.canvas, prefix, kLongWord, width);
    ASSERT_GT(n, 1);
    ASSERT_LT(n, static_cast<int>(wcslen(kLongWord)));
    EXPECT_EQ(static_cast<int>(wcslen(prefix)), n);
    EXPECT_EQ(wcsncmp(prefix, kLongWord, n), 0);
    EXPECT_LE(MeasureTextWidth(text.canvas, prefix), width);
    wchar_t longer[64];
    wcsncpy(longer, kLongWord, n + 1);
    longer[n + 1] = 0;
    EXPECT_GT(MeasureTextWidth(text.canvas, longer), width);

    // At least one character, however narrow the room; nothing for an empty text.
    EXPECT_EQ(FitTextPrefix(text.canvas, prefix, kLongWord, 1), 1);
    EXPECT_STREQ(prefix, L"S");
    EXPECT_EQ(FitTextPrefix(text.canvas, prefix, L"", 100), 0);
    EXPECT_STREQ(prefix, L"");
    // A text that fits is its own prefix.
    EXPECT_EQ(FitTextPrefix(text.canvas, prefix, L"Corvane", 400), 7);
}

TEST(TextDrawing, AnItalicTextIsMeasuredWiderThanTheSameTextUpright) {
    TextCanvas upright, italic(true);
    const wchar_t sample[] = L"Customer database";
    int plain = MeasureTextWidth(upright.canvas, sample);
    int slanted = MeasureTextWidth(italic.canvas, sample);
    EXPECT_GT(slanted, plain);
    EXPECT_GT(MeasureWrappedTextWidth(italic.canvas, sample, 1000),
              MeasureWrappedTextWidth(upright.canvas, sample, 1000));
}

TEST(TextDrawing, DialogTextMeasuresFollowTheControlsFont) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    dialog.CreateStatic(101, L"");
    EXPECT_EQ(MeasureMessageTextHeight(window, 200), 0);
    dialog.SetControlText(101, L"The record could not be saved because another user changed it. "
                               L"Please look at the record again and repeat your change.");
    int wide = MeasureMessageTextHeight(window, 600);
    int narrow = MeasureMessageTextHeight(window, 150);
    EXPECT_GT(wide, 0);
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(MeasureDialogItemTextHeight(dialog.Item(101), 150), narrow);

    int textWidth = GetDlgItemTextWidth(window, 101);
    SIZE size;
    MeasureDlgItemText(window, 101, L"Cancel", 0, &size);
    EXPECT_GT(textWidth, size.cx);
    EXPECT_EQ(MeasureControlTextWidth(window, 101, L"Cancel"), size.cx + dialog.DluToPixelsX(20));
    DestroyWindow(window);
}
