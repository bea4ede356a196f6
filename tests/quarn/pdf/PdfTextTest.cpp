// Measuring and line breaking with the Helvetica metrics.

#include "PdfSamples.h"

#include "quarn/pdf/LPdfTextRenderer.h"
#include "quarn/pdf/LPdfWriter.h"
#include "quarn/pdf/WinAnsi.h"

#include <gtest/gtest.h>

namespace {

class PdfText : public ::testing::Test {
protected:
    void SetUp() override {
        pdf.StartPage();
        pdf.SetFont(font.Handle());
    }
    LPdfWriter pdf{static_cast<LPdfSink*>(nullptr), 0};
    TestFont font{L"Arial", 10};
};

TEST_F(PdfText, HelloAtTenPointsIsTheSumOfItsMetricWidths) {
    EXPECT_DOUBLE_EQ(pdf.FontSize(), 10);
    EXPECT_NEAR(pdf.MeasureText(L"Hello"), 22.78, 1e-9);
    EXPECT_EQ(pdf.GetTextWidth(L"Hello"), 23);
    // The widest of the CR/LF separated lines.
    EXPECT_NEAR(pdf.MeasureText(L"Hi\r\nHello\nHe"), 22.78, 1e-9);
}

TEST_F(PdfText, ThreeLinesAreThreeLineHeights) {
    // 3 x 0.925 x 10 = 27.75, rounded up.
    EXPECT_EQ(pdf.GetTextHeight(L"one\r\ntwo\r\nthree", 500), 28);
    EXPECT_EQ(pdf.GetTextHeight(L"", 500), 0);
    EXPECT_EQ(pdf.GetTextHeight(L"one", 500), 10);
}

TEST_F(PdfText, LineBreaksAtTheLastBlankThatFits) {
    const wchar_t* text = L"alpha beta gamma";
    size_t line = 0;
    double width = pdf.MeasureText(L"alpha beta ga");
    size_t taken = pdf.BreakLine(text, wcslen(text), width, true, &line);
    EXPECT_EQ(taken, 11u); // "alpha beta "
    EXPECT_EQ(line, 11u);
}

TEST_F(PdfText, WordLongerThanTheBoxBreaksInsideOnlyWhenAllowed) {
    const wchar_t* word = L"Donaudampfschifffahrt";
    size_t line = 0, length = wcslen(word);
    double width = pdf.MeasureText(L"Donau");
    EXPECT_EQ(pdf.BreakLine(word, length, width, true, &line), 0u);
    size_t taken = pdf.BreakLine(word, length, width, false, &line);
    EXPECT_EQ(taken, 5u);
    // Wrapped into a box: every piece on its own line.
    int height = pdf.GetTextHeight(word, int(width));
    EXPECT_GT(height, 10 * 3);
}

TEST_F(PdfText, LineEndsAfterCrLfAndTwoLineFeedsAreTwoLines) {
    size_t line = 0;
    EXPECT_EQ(pdf.BreakLine(L"ab\r\ncd", 6, 500, true, &line), 4u);
    EXPECT_EQ(line, 2u);
    EXPECT_EQ(pdf.BreakLine(L"ab\n\ncd", 6, 500, true, &line), 3u);
    EXPECT_EQ(pdf.GetTextHeight(L"ab\n\ncd", 500), 28);
}

TEST_F(PdfText, NothingFitsInAWidthBelowOneCharacter) {
    size_t line = 0;
    EXPECT_EQ(pdf.BreakLine(L"W", 1, 1, false, &line), 0u);
}

TEST(WinAnsi, EveryCodeUnitHasAnEntryAndDelDoesNotEndTheText) {
    const LWinAnsiMap& map = WinAnsiMap();
    EXPECT_EQ(map.Code(L'\u20AC'), 0x80);
    EXPECT_EQ(map.Code(L'\u2122'), 0x99);
    EXPECT_EQ(map.Code(L'\u00E9'), 0xE9);
    EXPECT_EQ(map.Code(L'\x7F'), 0x7F);
    EXPECT_EQ(map.Code(L'\uFFFF'), 0);
    EXPECT_EQ(map.Code(L'\u0416'), 0);
    uint8_t out[8];
    EXPECT_EQ(map.Convert(L"a\x7F"
                          L"b",
                          3, out),
              3u);
    EXPECT_TRUE(map.IsWinAnsi(L"Caf\u00E9 \u20AC", 6));
    EXPECT_FALSE(map.IsWinAnsi(L"\u041F", 1));
}

} // namespace

TEST(PdfTextRenderer, FontsSetOnAlternatingRowsAreEachMadeOnce) {
    // A report sets its bold and regular fonts again on every row: each GDI font at the triple
    // size is made once and stays for the next time its font is set.
    TestFont regular(L"Arial", 10), bold(L"Arial", 10, true);
    LPdfTextRenderer renderer;
    ASSERT_TRUE(renderer.SetFont(regular.Handle()));
    HFONT first = renderer.Font();
    ASSERT_NE(first, nullptr);
    for (int row = 0; row < 50; ++row) {
        renderer.SetFont(bold.Handle());
        HFONT other = renderer.Font();
        EXPECT_NE(other, first);
        LOGFONTW kept = {};
        ASSERT_EQ(GetObjectW(first, sizeof(kept), &kept), int(sizeof(kept))) << row;
        EXPECT_EQ(kept.lfHeight, -30);
        renderer.SetFont(regular.Handle());
        EXPECT_EQ(renderer.Font(), first) << row;
    }
    EXPECT_GT(renderer.Width(L"Hello", 5), 0);
}
