// A fixed document keeps its exact bytes, at 72 and at 96 DPI: how the writer produces its
// output may change, the output may not.

#include "PdfSamples.h"
#include "support/TempFolder.h"
#include "support/UnixTool.h"

#include "quarn/pdf/LPdfWriter.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Several pages of standard-font text in every alignment and style, colour, spacing, scale
// and lines: far more than one write buffer.
bool WriteFixedDocument(const std::wstring& path, int pageTypeCode) {
    LPdfDocument pdf(path.c_str(), pageTypeCode);
    TestFont body(L"Arial", 10), bold(L"Helvetica", 12, true), boldItalic(L"Arial", 9, true, true),
        underlined(L"Arial", 11, false, false, true);
    for (int page = 0; page < 12; ++page) {
        pdf.StartPage();
        pdf.SetFont(bold.Handle());
        pdf.DrawTextCentred(L"Fixed document", 0, 20, pdf.PageWidth());
        pdf.SetFont(body.Handle());
        for (int row = 0; row < 60; ++row) {
            int y = 50 + row * 12;
            std::wstring n = std::to_wstring(page * 60 + row);
            pdf.DrawText((L"Row " + n + L" " + kCafeText).c_str(), 30, y);
            pdf.DrawTextRight(n.c_str(), 200, y, 80);
            pdf.DrawLine(30, y + 11, 400, y + 11);
        }
        pdf.SetFont(boldItalic.Handle());
        pdf.SetTextColour(0.2, 0.4, 0.6);
        pdf.SetWordSpacing(1.5);
        pdf.DrawTextInBox(L"A note that wraps inside its box over several lines, with a "
                          L"wordthatistoolongforthebox\r\nand a second paragraph",
                          420, 50, 90, 200);
        pdf.SetWordSpacing(0);
        pdf.SetTextColour(0, 0, 0);
        pdf.SetFont(underlined.Handle());
        pdf.SetHorizontalScale(0.8);
        pdf.DrawText(L"Underlined\r\ntwo lines", 420, 300);
        pdf.SetHorizontalScale(1.0);
        pdf.EndPage();
    }
    return pdf.Finish();
}

} // namespace

TEST(PdfBytes, FixedDocumentKeepsItsBytes) {
    struct Case {
        int code;
        const char* expected;
    } cases[] = {
        {0, "e64a5c791162361221cd36617714c62655432c248b61ecbb7203dfc81c56cdc5 413880"},
        {9, "0d3179eacf660acc259dcc722b238a99a47ccd698a96b6e494b4d22e89b14957 414610"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        std::wstring path = folder.File(L"fixed.pdf");
        ASSERT_TRUE(WriteFixedDocument(path, c.code));
        EXPECT_EQ(FileHashAndSize(path), c.expected) << "code " << c.code;
    }
}
