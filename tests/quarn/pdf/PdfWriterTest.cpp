// The writer's file structure, checked writes and locale independence.

#include "PdfSamples.h"
#include "support/TempFolder.h"

#include "quarn/pdf/LPdfWriter.h"
#include "quarn/pdf/PaperSizes.h"

#include <gtest/gtest.h>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

// Keeps the bytes in memory and counts the writes; fails the nth write, or the seek, on
// request.
class MemorySink : public LPdfSink {
public:
    MemorySink(std::string* bytes, int* writes, int failWrite, bool failSeek, bool failClose)
        : m_bytes(bytes), m_writes(writes), m_failWrite(failWrite), m_failSeek(failSeek),
          m_failClose(failClose) {}
    bool Write(const void* data, size_t length) override {
        if (++*m_writes == m_failWrite)
            return false;
        const char* text = static_cast<const char*>(data);
        if (m_at < m_bytes->size())
            m_bytes->replace(m_at, length, text, length);
        else
            m_bytes->append(text, length);
        m_at += length;
        return true;
    }
    bool Seek(uint32_t offset) override {
        m_at = offset;
        return !m_failSeek;
    }
    bool Close() override { return !m_failClose; }

private:
    std::string* m_bytes;
    int* m_writes;
    int m_failWrite;
    bool m_failSeek;
    bool m_failClose;
    size_t m_at = 0;
};

struct MemoryRun {
    std::string bytes;
    bool finished = false;
    int writes = 0; // calls that reached the sink
};

MemoryRun RunInMemory(int code, void (*draw)(LPdfWriter&), int failWrite = 0,
                      bool failSeek = false, bool failClose = false) {
    MemoryRun run;
    LPdfDocument pdf(new MemorySink(&run.bytes, &run.writes, failWrite, failSeek, failClose),
                     code);
    draw(pdf);
    run.finished = pdf.Finish();
    return run;
}

std::string WriteToMemory(int code, void (*draw)(LPdfWriter&)) {
    return RunInMemory(code, draw).bytes;
}

// A thousand lines of text and rules over ten pages: several write buffers.
void TenPagesOfText(LPdfWriter& pdf) {
    TestFont font(L"Arial", 9);
    for (int page = 0; page < 10; ++page) {
        pdf.StartPage();
        pdf.SetFont(font.Handle());
        for (int line = 0; line < 100; ++line) {
            pdf.DrawText(kCafeText, 36, 20 + line * 8);
            pdf.DrawLine(36, 27 + line * 8, 500, 27 + line * 8);
        }
        pdf.EndPage();
    }
}

// Cyrillic text at a large size: an uncompressed picture of several hundred kilobytes.
void ImageLargerThanABuffer(LPdfWriter& pdf) {
    TestFont font(L"Arial", 40);
    pdf.StartPage();
    pdf.SetFont(font.Handle());
    pdf.DrawText(L"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440 \u041F\u0440\u0438"
                 L"\u0432\u0435\u0442",
                 20, 100);
    pdf.DrawText(kCafeText, 20, 300);
    pdf.EndPage();
}

void OnePageOfText(LPdfWriter& pdf) {
    TestFont font(L"Arial", 10);
    pdf.StartPage();
    pdf.SetFont(font.Handle());
    pdf.DrawText(kCafeText, 72, 72);
    pdf.DrawLine(10, 20, 30, 40);
    pdf.EndPage();
}

TEST(PdfWriter, HeaderCarriesFourHighBytesAndFileEndsWithEof) {
    std::string bytes = WriteToMemory(0, OnePageOfText);
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(bytes.substr(0, 10), "%PDF-1.4\r\n");
    EXPECT_EQ(bytes[10], '%');
    for (int i = 11; i < 15; ++i)
        EXPECT_GE(uint8_t(bytes[i]), 128) << i;
    EXPECT_EQ(bytes.substr(bytes.size() - 7), "%%EOF\r\n");
}

TEST(PdfWriter, XrefOffsetsPointAtTheirObjects) {
    // Small objects in one buffer, many buffers, and an image larger than a buffer.
    ASSERT_GT(WriteToMemory(0, ImageLargerThanABuffer).size(), 2 * LPdfOutput::kBlockSize);
    for (void (*draw)(LPdfWriter&) : {OnePageOfText, TenPagesOfText, ImageLargerThanABuffer}) {
        std::string bytes = WriteToMemory(0, draw);
        size_t xref = bytes.rfind("xref\r\n0 ");
        ASSERT_NE(xref, std::string::npos);
        size_t startxref = bytes.find("startxref\r\n");
        EXPECT_EQ(std::stoul(bytes.substr(startxref + 11)), xref);
        int count = std::stoi(bytes.substr(xref + 8));
        size_t entry = bytes.find("0000000000 65535 f\r\n", xref) + 20;
        for (int object = 1; object < count; ++object, entry += 20) {
            size_t offset = std::stoul(bytes.substr(entry, 10));
            EXPECT_EQ(bytes.substr(offset, std::to_string(object).size() + 6),
                      std::to_string(object) + " 0 obj");
        }
    }
}

TEST(PdfWriter, TextIsEscapedAndWrittenAsWinAnsiBytes) {
    std::string bytes = WriteToMemory(0, OnePageOfText);
    EXPECT_NE(bytes.find("(Caf\xE9 \\(GmbH\\) \\\\ \x80) Tj \r \nET\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("0.000000 0.000000 0.000000 rg\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("BT\r\n/FNT_Helvetica 10.000000 Tf 100.000000 Tz 0.000000 Tw\r\n"
                         "72.000000 760.750000 Td\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("10.000000 822.000000 m\r\n30.000000 802.000000 l\r\nS\r\n"),
              std::string::npos);
    // Font 1, text 2, lines 3, page 4, pages 5.
    EXPECT_NE(bytes.find("4 0 obj<</Type/Page /Parent 5       0 R /MediaBox"), std::string::npos);
}

TEST(PdfWriter, HighDpiDocumentScalesThroughObjectOne) {
    std::string bytes = WriteToMemory(3, OnePageOfText);
    EXPECT_NE(bytes.find("1 0 obj<</Length 31>>\r\nstream\r\n0.480000 0 0 0.480000 0 0 cm\r\nq"),
              std::string::npos);
    EXPECT_NE(bytes.find("/MediaBox [0 0 612 792]"), std::string::npos);
    EXPECT_NE(bytes.find("/Contents [ 1 0 R "), std::string::npos);
}

TEST(PdfWriter, PageGeometryFollowsThePageTypeCode) {
    struct Case {
        int code, width, height, dpi;
    } cases[] = {{0, 595, 842, 72},    {1, 612, 792, 72},    {2, 612, 1008, 72},
                 {3, 1275, 1650, 150}, {4, 1650, 1275, 150}, {7, 354, 499, 72},
                 {8, 362, 506, 72},    {11, 816, 1344, 96},  {14, 1008, 612, 72},
                 {15, 213, 298, 72},   {16, 595, 842, 72}};
    for (const Case& c : cases) {
        PageGeometry g = PageGeometryForCode(c.code);
        EXPECT_EQ(g.width, c.width) << c.code;
        EXPECT_EQ(g.height, c.height) << c.code;
        EXPECT_EQ(g.dpi, c.dpi) << c.code;
    }
}

TEST(PdfWriter, AnyFailedWriteSeekOrCloseMakesFinishFalse) {
    // Every write of a document of several buffers fails in turn; from the failed one on the
    // sink gets nothing more.
    MemoryRun clean = RunInMemory(0, TenPagesOfText);
    ASSERT_TRUE(clean.finished);
    ASSERT_GT(clean.writes, 2);
    for (int failWrite = 1; failWrite <= clean.writes; ++failWrite) {
        MemoryRun run = RunInMemory(0, TenPagesOfText, failWrite);
        EXPECT_FALSE(run.finished) << "write " << failWrite;
        EXPECT_EQ(run.writes, failWrite) << "write " << failWrite;
    }
    EXPECT_FALSE(RunInMemory(0, TenPagesOfText, 0, true).finished) << "seek";
    EXPECT_FALSE(RunInMemory(0, OnePageOfText, 0, false, true).finished) << "close";
}

TEST(PdfWriter, TheFileIsWrittenInBlocksNotPieceByPiece) {
    MemoryRun run = RunInMemory(0, TenPagesOfText);
    ASSERT_TRUE(run.finished);
    ASSERT_GT(run.bytes.size(), 3 * LPdfOutput::kBlockSize);
    // Full blocks, then at most one patch of each page's /Parent number.
    int bound = int(run.bytes.size() / LPdfOutput::kBlockSize) + 1 + 10;
    EXPECT_LE(run.writes, bound) << run.bytes.size() << " bytes";
}

TEST(PdfWriter, FileThatCannotBeCreatedIsNotOpenAndFinishesFalse) {
    LPdfDocument pdf(L"Z:\\no\\such\\folder\\report.pdf", 0);
    EXPECT_FALSE(pdf.IsOpen());
    pdf.StartPage();
    pdf.DrawText(L"nothing", 0, 0);
    pdf.EndPage();
    EXPECT_FALSE(pdf.Finish());
}

TEST(PdfWriter, BoldItalicArialBecomesHelveticaBoldOblique) {
    std::string bytes = WriteToMemory(0, [](LPdfWriter& pdf) {
        TestFont font(L"Arial", 12, true, true);
        pdf.StartPage();
        pdf.SetFont(font.Handle());
        EXPECT_STREQ(pdf.FontName(), "Helvetica-BoldOblique");
        EXPECT_FALSE(pdf.FontIsNonStandard());
        pdf.DrawText(L"x", 0, 0);
        pdf.EndPage();
    });
    EXPECT_NE(bytes.find("/FNT_Helvetica_BoldOblique"), std::string::npos);
    EXPECT_NE(bytes.find("/BaseFont /Helvetica-BoldOblique /Subtype /Type1 /Encoding "
                         "/WinAnsiEncoding"),
              std::string::npos);
}

TEST(PdfWriter, ImageNamesCountThroughTheDocument) {
    std::string bytes = WriteToMemory(0, [](LPdfWriter& pdf) {
        HBITMAP bitmap = MakeTestBitmap(8, 8);
        for (int page = 0; page < 2; ++page) {
            pdf.StartPage();
            pdf.DrawBitmap(bitmap, 0, 0, 0, 0);
            pdf.EndPage();
        }
        DeleteObject(bitmap);
    });
    EXPECT_NE(bytes.find("/XObject << /IMG_000001 "), std::string::npos);
    EXPECT_NE(bytes.find("/XObject << /IMG_000002 "), std::string::npos);
    // Width and height 0 take the bitmap's own size.
    EXPECT_NE(bytes.find("8 0 0 8 0 0 cm\r\n/IMG_000002 Do"), std::string::npos);
}

TEST(PdfWriter, DrawingOutsideAPageWritesNothing) {
    std::string bytes = WriteToMemory(0, [](LPdfWriter& pdf) {
        pdf.DrawText(L"lost", 0, 0);
        pdf.DrawLine(0, 0, 10, 10);
    });
    EXPECT_EQ(bytes.find("lost"), std::string::npos);
    EXPECT_EQ(bytes.find(" m\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("/Count 1 /Kids ["), std::string::npos);
}

TEST(PdfWriter, DecimalCommaLocaleWritesIdenticalBytes) {
    TempFolder folder;
    std::wstring first = folder.File(L"first.pdf"), second = folder.File(L"second.pdf");
    ASSERT_TRUE(WriteSampleDocument(first, 3));
    ASSERT_NE(setlocale(LC_NUMERIC, "French_France.1252"), nullptr);
    char check[32];
    snprintf(check, sizeof(check), "%f", 1.5);
    ASSERT_STREQ(check, "1,500000") << "the decimal-comma locale did not take effect";
    ASSERT_TRUE(WriteSampleDocument(second, 3));
    setlocale(LC_NUMERIC, "C");
    std::string a = ReadWholeFile(first), b = ReadWholeFile(second);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the files differ";
    EXPECT_EQ(b.find("0,480000"), std::string::npos);
}

} // namespace
