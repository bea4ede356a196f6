// Documents written by the writer, read back with the real tools (qpdf, poppler, mupdf).

#include "PdfSamples.h"
#include "support/TempFolder.h"
#include "support/UnixTool.h"

#include "quarn/pdf/LPdfWriter.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

struct Tool {
    int status;
    std::string output;
};

Tool RunTool(const std::string& program, const std::wstring& pdf, const std::string& after = "") {
    Tool result;
    result.status = RunUnixShell(program + " " + ShellQuote(UnixPath(pdf)) + after, &result.output);
    return result;
}

class PdfReadBack : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program :
             {"qpdf", "pdfinfo", "pdftotext", "pdffonts", "pdfimages", "pdftoppm", "mutool"})
            ASSERT_TRUE(HasUnixProgram(program)) << program << " is missing: run scripts/setup";
    }
    void ExpectQpdfPasses(const std::wstring& pdf) {
        Tool check = RunTool("qpdf --check", pdf);
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    }
    void ExpectMutoolRenders(const std::wstring& pdf) {
        Tool draw = RunTool("mutool draw -r 20 -o /dev/null", pdf);
        EXPECT_EQ(draw.status, 0) << draw.output;
        EXPECT_EQ(draw.output.find("error"), std::string::npos) << draw.output;
    }
    TempFolder folder;
};

TEST_F(PdfReadBack, SampleDocumentPassesQpdfAndRendersInPopplerAndMupdf) {
    std::wstring pdf = folder.File(L"sample.pdf");
    ASSERT_TRUE(WriteSampleDocument(pdf, 0));
    ExpectQpdfPasses(pdf);
    ExpectMutoolRenders(pdf);
    std::string prefix = UnixPath(folder.File(L"page"));
    Tool render = RunTool("pdftoppm -r 20 -png", pdf, " " + ShellQuote(prefix));
    EXPECT_EQ(render.status, 0) << render.output;
    EXPECT_EQ(GetFileAttributesW(folder.File(L"page-1.png").c_str()) != INVALID_FILE_ATTRIBUTES,
              true);
    EXPECT_EQ(GetFileAttributesW(folder.File(L"page-2.png").c_str()) != INVALID_FILE_ATTRIBUTES,
              true);
}

TEST_F(PdfReadBack, TextComesBackExactlyIncludingEscapedAndHighCharacters) {
    std::wstring pdf = folder.File(L"text.pdf");
    ASSERT_TRUE(WriteSampleDocument(pdf, 0));
    Tool text = RunTool("pdftotext -f 1 -l 1", pdf, " -");
    ASSERT_EQ(text.status, 0) << text.output;
    EXPECT_NE(text.output.find("Caf\xC3\xA9 (GmbH) \\ \xE2\x82\xAC"), std::string::npos)
        << text.output;
    EXPECT_NE(text.output.find("Account list"), std::string::npos);
    EXPECT_NE(text.output.find("A longer note"), std::string::npos);
}

TEST_F(PdfReadBack, FontsAreHelveticaType1WinAnsi) {
    std::wstring pdf = folder.File(L"fonts.pdf");
    ASSERT_TRUE(WriteSampleDocument(pdf, 0));
    Tool fonts = RunTool("pdffonts", pdf);
    ASSERT_EQ(fonts.status, 0) << fonts.output;
    EXPECT_TRUE(std::regex_search(fonts.output, std::regex("Helvetica +Type 1 +WinAnsi")))
        << fonts.output;
    EXPECT_TRUE(std::regex_search(fonts.output, std::regex("Helvetica-Bold +Type 1 +WinAnsi")))
        << fonts.output;
}

struct PaperCase {
    int code;
    const char* size;
};

class PdfPaperSizes : public PdfReadBack, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PdfPaperSizes, PdfinfoReportsPagesAndPaperSize) {
    std::wstring pdf = folder.File(L"paper.pdf");
    ASSERT_TRUE(WriteSampleDocument(pdf, GetParam().code));
    Tool info = RunTool("pdfinfo", pdf);
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages: +2\n"))) << info.output;
    EXPECT_TRUE(
        std::regex_search(info.output, std::regex(std::string("Page size: +") + GetParam().size)))
        << info.output;
    ExpectQpdfPasses(pdf);
}

INSTANTIATE_TEST_SUITE_P(Codes, PdfPaperSizes,
                         ::testing::Values(PaperCase{0, "595 x 842 pts \\(A4\\)"},
                                           PaperCase{1, "612 x 792 pts \\(letter\\)"},
                                           PaperCase{2, "612 x 1008 pts"},
                                           PaperCase{3, "612 x 792 pts \\(letter\\)"},
                                           PaperCase{13, "792 x 612 pts"}),
                         [](const ::testing::TestParamInfo<PaperCase>& info) {
                             return "Code" + std::to_string(info.param.code);
                         });

TEST_F(PdfReadBack, BitmapBecomesJpegOfItsPixelSizeDrawnAtTheAskedSize) {
    std::wstring pdf = folder.File(L"image.pdf");
    ASSERT_TRUE(WriteSampleDocument(pdf, 0));
    Tool list = RunTool("pdfimages -list", pdf);
    ASSERT_EQ(list.status, 0) << list.output;
    EXPECT_TRUE(std::regex_search(list.output, std::regex(" +1 +0 image +40 +30 +rgb +3 +8 +jpeg")))
        << list.output;
    std::string bytes = ReadWholeFile(pdf);
    // 100 x 50 at (400, 60) from the top: y = 842 - 60 - 50.
    EXPECT_NE(bytes.find("q\r\n1 0 0 1 400 732 cm\r\n100 0 0 50 0 0 cm\r\n/IMG_000001 Do\r\nQ\r\n"),
              std::string::npos);
}

TEST_F(PdfReadBack, CyrillicTextBecomesAnImageWithItsMask) {
    std::wstring pdf = folder.File(L"cyrillic.pdf");
    {
        LPdfDocument writer(pdf.c_str(), 0);
        TestFont font(L"Arial", 12);
        writer.StartPage();
        writer.SetFont(font.Handle());
        writer.DrawText(L"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440", 72, 72);
        EXPECT_TRUE(writer.TextWasImage());
        writer.DrawText(L"Latin", 72, 120);
        EXPECT_FALSE(writer.TextWasImage());
        writer.EndPage();
        ASSERT_TRUE(writer.Finish());
    }
    ExpectQpdfPasses(pdf);
    ExpectMutoolRenders(pdf);
    Tool list = RunTool("pdfimages -list", pdf);
    EXPECT_TRUE(std::regex_search(list.output, std::regex(" image +\\d+ +\\d+ +rgb +3 +8 +image")))
        << list.output;
    EXPECT_TRUE(std::regex_search(list.output, std::regex(" smask +\\d+ +\\d+ +gray +1 +8 +image")))
        << list.output;
    std::string bytes = ReadWholeFile(pdf);
    EXPECT_NE(bytes.find("/SMask "), std::string::npos);
    EXPECT_NE(bytes.find("/IMG_000002 Do"), std::string::npos);
}

TEST_F(PdfReadBack, LongTableOverManyPagesPassesQpdf) {
    std::wstring pdf = folder.File(L"table.pdf");
    {
        LPdfDocument writer(pdf.c_str(), 0);
        TestFont font(L"Arial", 9);
        for (int page = 0; page < 6; ++page) {
            writer.StartPage();
            writer.SetFont(font.Handle());
            for (int row = 0; row < 60; ++row) {
                for (int column = 0; column < 5; ++column)
                    writer.DrawText(L"Cell text", 36 + column * 104, 36 + row * 12);
                writer.DrawLine(36, 47 + row * 12, 556, 47 + row * 12);
            }
            writer.EndPage();
        }
        ASSERT_TRUE(writer.Finish());
    }
    ExpectQpdfPasses(pdf);
    Tool info = RunTool("pdfinfo", pdf);
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages: +6\n"))) << info.output;
}

TEST_F(PdfReadBack, DocumentWithoutPagesGetsOneEmptyPageReadersAccept) {
    std::wstring pdf = folder.File(L"empty.pdf");
    {
        LPdfDocument writer(pdf.c_str(), 0);
        ASSERT_TRUE(writer.Finish());
    }
    Tool info = RunTool("pdfinfo", pdf);
    EXPECT_EQ(info.status, 0) << info.output;
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages: +1\n"))) << info.output;
    ExpectQpdfPasses(pdf);
    ExpectMutoolRenders(pdf);
}

TEST_F(PdfReadBack, NonStandardFaceBecomesTrueTypeWithWidthsAndDescriptor) {
    std::wstring pdf = folder.File(L"truetype.pdf");
    {
        LPdfDocument writer(pdf.c_str(), 0);
        TestFont font(L"Times New Roman", 12);
        writer.StartPage();
        writer.SetFont(font.Handle());
        EXPECT_STREQ(writer.FontName(), "TimesNewRoman");
        EXPECT_TRUE(writer.FontIsNonStandard());
        writer.DrawText(L"Serif text", 72, 72);
        writer.EndPage();
        ASSERT_TRUE(writer.Finish());
    }
    ExpectQpdfPasses(pdf);
    Tool fonts = RunTool("pdffonts", pdf);
    EXPECT_TRUE(std::regex_search(fonts.output, std::regex("TimesNewRoman +TrueType +WinAnsi")))
        << fonts.output;
    std::string bytes = ReadWholeFile(pdf);
    EXPECT_NE(bytes.find("/FirstChar 32 /LastChar 255 /Widths ["), std::string::npos);
    EXPECT_NE(bytes.find("/Type /FontDescriptor /FontName /TimesNewRoman"), std::string::npos);
    Tool text = RunTool("pdftotext", pdf, " -");
    EXPECT_NE(text.output.find("Serif text"), std::string::npos) << text.output;
}

} // namespace
