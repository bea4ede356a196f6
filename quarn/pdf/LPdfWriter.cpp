#include "quarn/pdf/LPdfWriter.h"

#include "quarn/pdf/PaperSizes.h"
#include "quarn/pdf/PdfFormat.h"
#include "quarn/pdf/StandardFontMetrics.h"

#include <cstring>

namespace {

// A binary comment on the second line marks the file as binary for transfer programs: four
// bytes of 128 or more.
const char kHeader[] = "%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n";

LByteBuffer Format(const char* format, ...) {
    LByteBuffer out;
    va_list args;
    va_start(args, format);
    PdfAppendFormatV(out, format, args);
    va_end(args);
    return out;
}

// " entry " for the page dictionary's lists.
void AppendSpaced(LByteBuffer& out, const LByteBuffer& entry) {
    out.AppendByte(' ');
    out.Append(entry.Data(), entry.Length());
    out.AppendByte(' ');
}

} // namespace

LPdfWriter::LPdfWriter(const wchar_t* path, int pageTypeCode)
    : LPdfWriter(LPdfFileSink::Create(path), pageTypeCode) {}

LPdfWriter::LPdfWriter(LPdfSink* sink, int pageTypeCode) : m_out(sink) {
    m_path.Reserve(10000);
    if (!IsOpen())
        return;
    PageGeometry geometry = PageGeometryForCode(pageTypeCode);
    m_pageWidth = geometry.width;
    m_pageHeight = geometry.height;
    m_dpi = geometry.dpi;
    m_metrics = FindStandardFont(m_fontName);
    Write(kHeader, sizeof(kHeader) - 1);
    if (m_dpi != 72) {
        // Object 1 scales device units to points; every page lists it first.
        double scale = 72.0 / m_dpi;
        LByteBuffer data = Format("%f 0 0 %f 0 0 cm\r\nq", scale, scale);
        WriteStreamObject(Format("<</Length %d>>", int(data.Length())), data.Data(), data.Length());
    }
}

// The output closes itself, writing what it still holds.
LPdfWriter::~LPdfWriter() = default;

int LPdfWriter::StartObject() {
    int number = m_nextObject++;
    m_objectOffsets.push_back(m_out.Offset());
    m_head.Clear();
    PdfAppendFormat(m_head, "%d 0 obj", number);
    Write(m_head);
    return number;
}

int LPdfWriter::WriteObject(const LByteBuffer& text) {
    int number = StartObject();
    Write(text);
    Write("\r\nendobj\r\n", 10);
    return number;
}

int LPdfWriter::WriteStreamObject(const LByteBuffer& dictionary, const void* data, size_t length) {
    int number = StartObject();
    Write(dictionary);
    Write("\r\nstream\r\n", 10);
    Write(data, length);
    Write("\r\nendstream\r\nendobj\r\n", 21);
    return number;
}

void LPdfWriter::StartPage() {
    if (m_pageOpen || !IsOpen())
        return;
    FlushPath();
    m_pageOpen = true;
    m_greyImages = m_colourImages = m_usesText = false;
    m_pageXObjects.clear();
    m_pageFonts.clear();
    m_pageContents.clear();
    strcpy(m_fontName, "Helvetica");
    m_currentFont = -1;
    m_metrics = FindStandardFont(m_fontName);
    m_fontSize = 12;
    m_fontNonStandard = false;
    m_colourSet = false;
    m_underline = false;
}

void LPdfWriter::EndPage() {
    if (!m_pageOpen)
        return;
    FlushPath();
    WritePageObject();
    m_pageOpen = false;
}

void LPdfWriter::WritePageObject() {
    double toPoints = 72.0 / m_dpi;
    LByteBuffer& page = m_content;
    page.Clear();
    PdfAppendFormat(page,
                    "<</Type/Page /Parent "
                    "       "
                    " 0 R /MediaBox [0 0 %d %d] ",
                    int(m_pageWidth * toPoints + 0.5), int(m_pageHeight * toPoints + 0.5));
    PdfAppendText(page, "/Group <</Type /Group /S /Transparency /CS /DeviceRGB>> ");
    PdfAppendText(page, "/Resources <</ProcSet [/PDF ");
    if (m_greyImages)
        PdfAppendText(page, "/ImageB ");
    if (m_colourImages)
        PdfAppendText(page, "/ImageC ");
    if (m_usesText)
        PdfAppendText(page, "/Text ");
    PdfAppendText(page, "] ");
    auto appendList = [&page](const char* key, const std::vector<PageResource>& list) {
        if (list.empty())
            return;
        PdfAppendText(page, key);
        for (const PageResource& resource : list)
            AppendSpaced(page, resource.entry);
        PdfAppendText(page, ">> ");
    };
    appendList("/XObject <<", m_pageXObjects);
    appendList("/Font <<", m_pageFonts);
    PdfAppendText(page, ">> ");
    if (!m_pageContents.empty()) {
        PdfAppendText(page, "/Contents [");
        if (m_dpi != 72)
            PdfAppendText(page, " 1 0 R ");
        for (int content : m_pageContents)
            PdfAppendFormat(page, " %d 0 R ", content);
        PdfAppendText(page, "] ");
    }
    PdfAppendText(page, " >> ");

    int number = StartObject();
    m_pageObjects.push_back(number);
    // The /Parent number goes into the blanks after "/Type/Page /Parent " once it is known.
    m_parentPlaceholders.push_back(m_objectOffsets.back() + uint32_t(m_head.Length()) + 21);
    Write(page);
    Write("\r\nendobj\r\n", 10);
}

void LPdfWriter::AppendContent(const LByteBuffer& content) {
    if (!m_pageOpen || content.IsEmpty())
        return;
    int number = StartObject();
    m_head.Clear();
    PdfAppendFormat(m_head, "<</Length %d>>\r\nstream\r\n", int(content.Length()));
    Write(m_head);
    Write(content);
    Write("\r\nendstream\r\nendobj\r\n", 21);
    m_pageContents.push_back(number);
}

void LPdfWriter::AddResource(std::vector<PageResource>& list, const char* name, int object,
                             bool once) {
    if (once)
        for (const PageResource& existing : list)
            if (existing.object == object)
                return;
    list.insert(list.begin(), PageResource{object, Format("%s %d 0 R", name, object)});
}

void LPdfWriter::DrawLine(int x1, int y1, int x2, int y2) {
    if (!CanDraw())
        return;
    if (!m_pathOpen) {
        m_path.Clear();
        m_pathOpen = true;
    }
    if (m_strokePending)
        PdfAppendText(m_path, "S\r\n");
    PdfAppendFormat(m_path, "%f %f m\r\n", double(x1), double(m_pageHeight - y1));
    PdfAppendFormat(m_path, "%f %f l\r\n", double(x2), double(m_pageHeight - y2));
    m_strokePending = true;
}

void LPdfWriter::FlushPath() {
    if (!m_pageOpen || !m_pathOpen)
        return;
    if (m_strokePending)
        PdfAppendText(m_path, "S\r\n");
    m_strokePending = false;
    AppendContent(m_path);
    m_path.Clear();
    m_pathOpen = false;
}

void LPdfWriter::SetTextColour(double red, double green, double blue) {
    m_textColour = {red, green, blue};
    m_renderer.text = m_textColour;
    m_colourSet = false;
}

void LPdfWriter::WriteCatalog() {
    m_rootObject = WriteObject(Format("<</Type/Catalog   /Pages %d 0 R>>", m_pagesObject));
}

bool LPdfWriter::FinishDocument() {
    if (!IsOpen())
        return false;
    EndPage();
    // Readers refuse a document without pages.
    if (m_pageObjects.empty()) {
        StartPage();
        EndPage();
    }
    m_pagesObject = m_nextObject;
    LByteBuffer pages = Format("<</Type/Pages /Count %d", int(m_pageObjects.size()));
    PdfAppendText(pages, " /Kids [");
    for (int page : m_pageObjects)
        PdfAppendFormat(pages, "%d 0 R ", page);
    PdfAppendText(pages, "]>>");
    WriteObject(pages);
    WriteCatalog();

    m_xrefOffset = m_out.Offset();
    int count = int(m_objectOffsets.size());
    LByteBuffer xref = Format("xref\r\n0 %d\r\n0000000000 65535 f\r\n", count + 1);
    for (uint32_t offset : m_objectOffsets)
        PdfAppendFormat(xref, "%.10u 00000 n\r\n", unsigned(offset));
    PdfAppendFormat(xref, "trailer\r\n<</Size %d /Root %d 0 R>>\r\nstartxref\r\n%u\r\n%%%%EOF\r\n",
                    count + 1, m_rootObject, unsigned(m_xrefOffset));
    Write(xref);

    // Each page's /Parent number: at least five characters, inside the seven-blank gap.
    LByteBuffer parent = Format("%d", m_pagesObject);
    while (parent.Length() < 5)
        parent.AppendByte(' ');
    for (uint32_t placeholder : m_parentPlaceholders)
        m_out.Patch(placeholder, parent.Data(), parent.Length());
    return m_out.Close();
}

LPdfDocument::~LPdfDocument() {
    Finish();
}

bool LPdfDocument::Finish() {
    if (!m_finished) {
        m_finished = true;
        m_result = FinishDocument();
    }
    return m_result;
}
