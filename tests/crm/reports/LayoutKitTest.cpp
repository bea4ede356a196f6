// The layout kit: paper maps, column layout, tables with page breaks, rows taller than a page,
// the company block and the margins.

#include "RecordingSurface.h"
#include "ReportFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/reports/ReportPage.h"
#include "quarn/pdf/LPdfWriter.h"
#include "quarn/pdf/PaperSizes.h"
#include "quarn/report/PdfReportSurface.h"
#include "quarn/report/PreviewPages.h"
#include "quarn/report/PrinterDialog.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

namespace {

const ReportColumn kThreeColumns[] = {
    {L"First", 20, kReportAlignLeft, false},
    {L"Second", 20, kReportAlignLeft, true},
    {L"Third", 10, kReportAlignLeft, false},
    {nullptr, 0, 0, false},
};

// Splits pdftotext output into its pages.
std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages(1);
    for (char c : text) {
        if (c == '\f')
            pages.emplace_back();
        else
            pages.back() += c;
    }
    if (pages.back().empty())
        pages.pop_back();
    return pages;
}

// A 24-bit BMP file of that size.
void WriteBmp(const std::wstring& path, int width, int height) {
    int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = DWORD(stride * height);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::string bytes(reinterpret_cast<char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<char*>(&info), sizeof(info));
    bytes.append(info.biSizeImage, char(0x80));
    WriteFileBytes(path, bytes);
}

class PdfPage {
public:
    explicit PdfPage(const std::wstring& path) : document(path.c_str(), 0), surface(document) {}
    LPdfDocument document;
    PdfReportSurface surface;
};

} // namespace

TEST(PaperMaps, TableIdsToDevModeCodes) {
    const std::pair<int, int> cases[] = {
        {3, 66}, {4, 8},  {5, 9},  {6, 11},  {7, 70},  {13, 12}, {14, 13},  {17, 6},  {18, 1},
        {19, 5}, {20, 4}, {21, 3}, {1, 256}, {2, 256}, {8, 256}, {22, 256}, {0, 256}, {-1, 256}};
    for (const auto& c : cases)
        EXPECT_EQ(DevModePaperFromPaperFormat(c.first), c.second) << c.first;
}

TEST(PaperMaps, DevModeCodesToTableIds) {
    const std::pair<int, int> cases[] = {{1, 18}, {3, 21}, {4, 20},   {5, 19},  {6, 17},  {8, 4},
                                         {9, 5},  {11, 6}, {12, 13},  {13, 14}, {66, 3},  {70, 7},
                                         {2, 24}, {7, 24}, {256, 24}, {0, 24},  {999, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(PaperFormatFromDevModePaper(c.first), c.second) << c.first;
}

TEST(PaperMaps, ReportPaperCodesChooseA4LetterAndLegal) {
    EXPECT_EQ(PaperFormatFromPaperCode(0), 5);
    EXPECT_EQ(PaperFormatFromPaperCode(1), 18);
    EXPECT_EQ(PaperFormatFromPaperCode(2), 19);
    EXPECT_EQ(PaperFormatFromPaperCode(7), 5);
}

TEST(PaperMaps, PdfPageAndPreviewPageAreTheSheetItself) {
    HDC screen = GetDC(nullptr);
    int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    struct Case {
        int code;
        double widthInches, heightInches;
    } cases[] = {{0, 210 / 25.4, 297 / 25.4}, {1, 8.5, 11}, {2, 8.5, 14}};
    for (const Case& c : cases) {
        PageGeometry pdf = PageGeometryForCode(c.code);
        EXPECT_EQ(pdf.width, int(std::lround(c.widthInches * 72))) << c.code;
        EXPECT_EQ(pdf.height, int(std::lround(c.heightInches * 72))) << c.code;
        SIZE preview = ComputePreviewPageSize(screen, c.code);
        EXPECT_EQ(preview.cx, std::lround(c.widthInches * dpiX)) << c.code;
        EXPECT_EQ(preview.cy, std::lround(c.heightInches * dpiY)) << c.code;
    }
    ReleaseDC(nullptr, screen);
}

TEST(ColumnLayout, OnlyTheStretchColumnTakesTheSpareWidthOfA4) {
    TempFolder folder;
    PdfPage pdf(folder.File(L"layout.pdf"));
    pdf.surface.BeginPage();
    ReportTable table(kThreeColumns);
    int margin = pdf.surface.LengthX(0.75);
    EXPECT_EQ(margin, 54);
    ReportColumnPosition p[kMaxReportColumns];
    ASSERT_EQ(LayoutReportColumns(pdf.surface, table, margin, margin, p), 3);
    pdf.surface.UseFont(kReportTableRegular);
    int c = MeasureReportTextWidth(pdf.surface, L"0");
    ASSERT_GT(c, 0);
    int spare = 595 - 2 * margin - 2 * c * 3 - 50 * c;
    ASSERT_GT(spare, 0);
    EXPECT_EQ(p[0].cellLeft, margin);
    EXPECT_EQ(p[0].textLeft, margin + c);
    EXPECT_EQ(p[0].textRight - p[0].textLeft, 20 * c);
    EXPECT_EQ(p[1].cellLeft, p[0].cellRight);
    EXPECT_EQ(p[1].textRight - p[1].textLeft, 20 * c + spare);
    EXPECT_EQ(p[2].textRight - p[2].textLeft, 10 * c);
    EXPECT_EQ(p[2].cellRight, 595 - margin);
}

TEST(ColumnLayout, OversizeTableShrinksInProportionWithoutStretching) {
    const ReportColumn wide[] = {
        {L"A", 60, 0, false}, {L"B", 40, 0, true}, {L"C", 50, 0, false}, {nullptr, 0, 0, false}};
    RecordingSurface surface(600, 800);
    ReportTable table(wide);
    ReportColumnPosition p[kMaxReportColumns];
    LayoutReportColumns(surface, table, 50, 50, p);
    // c = 5; room = 600 - 100 - 30 = 470 for 150 widths of 5 (750).
    double ratio = 470.0 / 750.0;
    EXPECT_EQ(p[0].textRight - p[0].textLeft, int(ratio * 60) * 5);
    EXPECT_EQ(p[1].textRight - p[1].textLeft, int(ratio * 40) * 5);
    EXPECT_EQ(p[2].textRight - p[2].textLeft, int(ratio * 50) * 5);
    EXPECT_LE(p[2].cellRight, 550);
}

TEST(ColumnLayout, MarginsThatLeaveNoRoomAreClamped) {
    RecordingSurface surface(600, 800);
    ReportMargins margins = ComputeReportMargins(surface, 8.0, 5.0);
    EXPECT_EQ(margins.sides, 150);
    EXPECT_EQ(margins.top, 200);
    ReportTable table(kThreeColumns);
    ReportColumnPosition p[kMaxReportColumns];
    LayoutReportColumns(surface, table, 290, 290, p);
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(p[i].textRight - p[i].textLeft, 0) << i;
    EXPECT_LE(p[2].cellRight, 600);
}

TEST(ReportTables, TwoHundredRowsNumberEveryPageRepeatTheCaptionsAndNeverSplitARow) {
    ReportFixture fixture;
    TempFolder folder;
    std::wstring path = folder.File(L"rows.pdf");
    {
        PdfPage pdf(path);
        ReportTable table(kThreeColumns);
        for (int i = 1; i <= 200; ++i) {
            std::wstring top = L"Row" + std::to_wstring(i) + L"top";
            std::wstring two = top + L"\r\nRow" + std::to_wstring(i) + L"end";
            AddReportTableRowV(table, 3, two.c_str(), L"middle", L"x");
        }
        DrawListReportPage(pdf.surface, fixture.Business(), L"Row Report", table);
        ASSERT_TRUE(pdf.document.Finish());
    }
    std::vector<std::string> pages = Pages(PdfText(path));
    ASSERT_GT(pages.size(), 3u);
    ASSERT_EQ(int(pages.size()), PdfPageCount(path));
    std::map<int, int> pageOfRow;
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::string& text = pages[p];
        EXPECT_NE(text.find("Page " + std::to_string(p + 1) + "\n"), std::string::npos) << p;
        EXPECT_NE(text.find("First"), std::string::npos) << p;
        EXPECT_NE(text.find("Second"), std::string::npos) << p;
        for (int i = 1; i <= 200; ++i) {
            bool top = text.find("Row" + std::to_string(i) + "top\n") != std::string::npos;
            bool end = text.find("Row" + std::to_string(i) + "end\n") != std::string::npos;
            EXPECT_EQ(top, end) << "row " << i << " split on page " << p + 1;
            if (top) {
                EXPECT_EQ(pageOfRow.count(i), 0u) << i;
                pageOfRow[i] = int(p);
            }
        }
    }
    EXPECT_EQ(pageOfRow.size(), 200u);
    EXPECT_EQ(pages[0].find("Row Report") != std::string::npos, true);
}

TEST(ReportTables, AThirtyThousandCharacterCellContinuesOverABoundedNumberOfPages) {
    ReportFixture fixture;
    TempFolder folder;
    std::wstring path = folder.File(L"long.pdf");
    std::wstring cell;
    int words = 0;
    for (; cell.size() < 30000; ++words) {
        wchar_t word[16];
        swprintf(word, 16, L"w%05d ", words);
        cell += word;
    }
    {
        PdfPage pdf(path);
        ReportTable table(kThreeColumns);
        AddReportTableRowV(table, 3, L"before", L"", L"");
        AddReportTableRowV(table, 3, L"long", cell.c_str(), L"");
        AddReportTableRowV(table, 3, L"after", L"", L"");
        DrawListReportPage(pdf.surface, fixture.Business(), L"Long Report", table);
        ASSERT_TRUE(pdf.document.Finish());
    }
    int pages = PdfPageCount(path);
    EXPECT_GE(pages, 3);
    EXPECT_LE(pages, 20);
    std::string text = Squeeze(PdfText(path));
    for (int i = 0; i < words; ++i)
        ASSERT_NE(
            text.find("w" + std::string(5 - std::to_string(i).size(), '0') + std::to_string(i)),
            std::string::npos)
            << i;
    EXPECT_NE(text.find("after"), std::string::npos);
}

TEST(ReportTables, RowTallerThanAPageIsDrawnOnceLineByLineOverThePages) {
    RecordingSurface surface(300, 200);
    ReportTable table(kThreeColumns);
    std::wstring lines;
    for (int i = 0; i < 40; ++i)
        lines += L"L" + std::to_wstring(i) + L"\r\n";
    AddReportTableRowV(table, 3, lines.c_str(), L"", L"");
    ReportColumnPosition p[kMaxReportColumns];
    LayoutReportColumns(surface, table, 10, 10, p);
    surface.BeginPage();
    int y = 20;
    DrawReportTable(surface, table, y, 20, 20, p);
    surface.FinishPage();
    std::map<std::wstring, int> seen;
    for (const DrawnText& t : surface.texts)
        if (t.text[0] == L'L')
            ++seen[t.text];
    EXPECT_EQ(seen.size(), 40u);
    for (const auto& s : seen)
        EXPECT_EQ(s.second, 1) << Utf8(s.first);
    EXPECT_GT(surface.pages, 2);
    // Every page but the row's pages carries the caption row and its footer.
    for (int page = 1; page <= surface.pages; ++page) {
        int captions = 0, footers = 0;
        for (const DrawnText& t : surface.texts)
            if (t.page == page) {
                captions += t.text == L"First";
                footers += t.text == L"Page " + std::to_wstring(page);
            }
        EXPECT_EQ(captions, 1) << page;
        EXPECT_EQ(footers, 1) << page;
    }
}

TEST(ReportTables, EmptyTableDrawsCaptionsFooterAndAFrameToTheBottomLimit) {
    RecordingSurface surface(600, 800);
    ReportTable table(kThreeColumns);
    ReportColumnPosition p[kMaxReportColumns];
    LayoutReportColumns(surface, table, 50, 50, p);
    surface.BeginPage();
    int y = 100;
    DrawReportTable(surface, table, y, 50, 86, p);
    // Bottom limit = 800 - 2 x 10 - 86.
    EXPECT_EQ(y, 694);
    EXPECT_NE(surface.Find(L"Page 1"), nullptr);
    EXPECT_EQ(surface.Find(L"Page 1")->y, 704);
    EXPECT_NE(surface.Find(L"Third"), nullptr);
    int frameLines = 0;
    for (const DrawnRule& r : surface.rules)
        frameLines += (r.y1 == 100 && r.y2 == 694) || (r.y1 == 694 && r.y2 == 694);
    EXPECT_EQ(frameLines, 5); // the bottom line and four verticals
    EXPECT_EQ(surface.pages, 1);
}

TEST(ReportTables, IndentsGoBeforeTheFirstCellOfTheirOwnRowOnly) {
    const ReportColumn oneColumn[] = {{L"Only", 20, kReportAlignLeft, false}, {nullptr, 0, 0, false}};
    struct Case {
        const ReportColumn* columns;
        int count;
    } cases[] = {{kThreeColumns, 3}, {oneColumn, 1}};
    for (const Case& c : cases) {
        RecordingSurface surface(600, 800);
        ReportTable table(c.columns);
        const wchar_t* first[] = {L"a1", L"b1", L"c1"};
        const wchar_t* second[] = {L"a2", L"b2", L"c2"};
        const wchar_t* third[] = {L"a3", L"b3", L"c3"};
        AddReportTableRow(table, c.count, kReportRowPlain, 2, 1, first);
        AddReportTableRow(table, c.count, kReportRowPlain, 1, 2, second);
        AddReportTableRow(table, c.count, kReportRowPlain, 0, 0, third);
        ReportColumnPosition p[kMaxReportColumns];
        LayoutReportColumns(surface, table, 50, 50, p);
        surface.BeginPage();
        int y = 100;
        DrawReportSubTable(surface, table, y, 50, 86, p);
        std::vector<std::wstring> drawn;
        for (const DrawnText& t : surface.texts)
            if (t.text.find_first_of(L"123") != std::wstring::npos)
                drawn.push_back(t.text);
        std::vector<std::wstring> expected = {L"      a1", L"   a2", L"a3"};
        if (c.count == 3)
            expected = {L"      a1", L"b1", L"c1", L"   a2", L"b2", L"c2", L"a3", L"b3", L"c3"};
        EXPECT_EQ(drawn, expected) << c.count << " columns";
    }
}

TEST(ReportTables, SubTableHasNoFooterNorFrameAndEndsBelowItsLastRow) {
    RecordingSurface surface(600, 800);
    ReportTable table(kThreeColumns);
    AddReportTableRowV(table, 3, L"one", L"two", L"three");
    ReportColumnPosition p[kMaxReportColumns];
    LayoutReportColumns(surface, table, 50, 50, p);
    surface.BeginPage();
    int y = 100;
    DrawReportSubTable(surface, table, y, 50, 86, p);
    EXPECT_EQ(surface.Find(L"Page"), nullptr);
    // h/2, caption 10, h/2 + h/2, the row 10, h/2.
    EXPECT_EQ(y, 100 + 5 + 10 + 10 + 10 + 5);
    for (const DrawnRule& r : surface.rules)
        EXPECT_EQ(r.y1, r.y2); // only the rule under the captions
}

TEST(CompanyBlock, MissingNameAndAddressPrintTheReminder) {
    ReportFixture fixture;
    fixture.Put(kMiscTable, kCompanyRecord, {{kCompanyName, L""}, {kCompanyAddress, L""}});
    RecordingSurface surface;
    surface.BeginPage();
    int x = 54, y = 54;
    DrawReportHeader(surface, fixture.Business(), x, y);
    ASSERT_NE(surface.Find(L"[Change the company name]"), nullptr);
    EXPECT_EQ(surface.Find(L"[Change the company name]")->font, kReportNameFont);
    EXPECT_EQ(y, 64);
}

TEST(CompanyBlock, TextStandsBesideANarrowLogoAndBelowAWideOneAndYPassesTheLogo) {
    ReportFixture fixture;
    std::wstring narrow = fixture.Path(L"narrow.bmp"), wide = fixture.Path(L"wide.bmp");
    WriteBmp(narrow, 40, 40);
    WriteBmp(wide, 300, 40);
    struct Case {
        const std::wstring* logo;
        int nameX, nameY;
    };
    // 0.75 in. = 54 high; the narrow logo is 54 wide, the wide one 405.
    const Case cases[] = {{&narrow, 54 + 54 + 14, 30}, {&wide, 54, 30 + 54 + 7}};
    for (const Case& c : cases) {
        fixture.Put(kMiscTable, kCompanyRecord, {{kCompanyLogoJpeg, *c.logo}});
        RecordingSurface surface;
        surface.BeginPage();
        int x = 54, y = 30;
        DrawReportHeader(surface, fixture.Business(), x, y);
        ASSERT_EQ(surface.pictures.size(), 1u);
        const DrawnText* name = surface.Find(L"Vantor Test Co");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->x, c.nameX);
        EXPECT_EQ(name->y, c.nameY);
        // The block ends below the logo's bottom (30 + 54), not at its height.
        EXPECT_GE(y, 30 + 54);
        EXPECT_GE(y, name->y + 30);
    }
}

TEST(CompanyBlock, UnreadableLogoDrawsNothingAndLeavesThePosition) {
    ReportFixture fixture;
    fixture.Put(kMiscTable, kCompanyRecord, {{kCompanyLogoJpeg, fixture.Path(L"none.jpg")}});
    RecordingSurface surface;
    surface.BeginPage();
    int x = 54, y = 30;
    DrawReportHeader(surface, fixture.Business(), x, y);
    EXPECT_TRUE(surface.pictures.empty());
    EXPECT_EQ(x, 54);
    EXPECT_EQ(surface.Find(L"Vantor Test Co")->y, 30);
}

TEST(ReportText, HeightAndDrawingUseTheSameBreaks) {
    RecordingSurface surface;
    surface.BeginPage();
    const wchar_t* text = L"alpha beta gamma\r\n\r\nsupercalifragilistic delta";
    int height = MeasureReportText(surface, text, 50);
    DrawReportText(surface, text, 0, 0, 50, kReportAlignLeft);
    int bottom = 0;
    for (const DrawnText& t : surface.texts) {
        EXPECT_LE(int(t.text.size()) * 5, 50) << Utf8(t.text);
        bottom = std::max(bottom, t.y + 10);
    }
    EXPECT_EQ(bottom, height);
    // "alpha beta", "gamma", "", "supercalif", "ragilistic", "delta"
    EXPECT_EQ(height, 60);
}
