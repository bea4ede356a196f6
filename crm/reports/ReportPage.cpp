#include "crm/reports/ReportPage.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/reports/ReportSource.h"
#include "crm/records/RecordTables.h"
#include "quarn/image/ImageCodec.h"
#include "quarn/store/LRecord.h"

#include <algorithm>

namespace {

void OpenMiscRecord(const BusinessOptions& business, const wchar_t* id, LRecord& record) {
    wchar_t misc[kRecordIdSize];
    GetMiscFolder(business, misc);
    record.OpenOrCreate(id, misc);
}

// The logo at x, y, 0.75 in. high: text goes beside a logo up to 1.5 in. wide, else below
// it. Answers the logo's bottom (y when there is none).
int DrawLogo(ReportSurface& surface, const wchar_t* path, int& x, int& y) {
    int top = y;
    HBITMAP bitmap = nullptr;
    if (!path[0] || !LoadImageFileToBitmap(&bitmap, path))
        return top;
    BITMAP info = {};
    GetObjectW(bitmap, sizeof(info), &info);
    int bottom = top;
    if (info.bmHeight != 0) {
        int height = surface.LengthY(0.75);
        double ratio = double(info.bmWidth) / std::abs(info.bmHeight);
        int width = surface.LengthX(ratio * 0.75);
        surface.DrawPicture(bitmap, x, y, width, height);
        bottom = top + height;
        if (width <= surface.LengthX(1.5))
            x += width + surface.LengthX(0.2);
        else
            y += height + surface.LengthY(0.1);
    }
    DeleteObject(bitmap);
    return bottom;
}

void DrawHeaderText(ReportSurface& surface, ReportFont font, const LString& text, int x, int& y,
                    int width) {
    if (text.IsEmpty())
        return;
    surface.UseFont(font);
    DrawReportText(surface, text.Text(), x, y, width, kReportAlignLeft);
    y += MeasureReportText(surface, text.Text(), width);
}

} // namespace

void DrawReportHeader(ReportSurface& surface, const BusinessOptions& business, int& x, int& y) {
    LRecord company;
    OpenMiscRecord(business, kCompanyRecord, company);
    LString name, number, address, contact;
    company.GetLString(kCompanyName, name);
    if (name.IsEmpty())
        name.Assign(kDefaultCompanyName);
    company.GetLString(kCompanyNumber, number);
    company.GetLString(kCompanyAddress, address);
    company.GetLString(kCompanyContact, contact);
    wchar_t logo[kRecordIdSize];
    company.GetString(logo, kCompanyLogoJpeg, L"");

    int width = surface.PageWidth() / 2 - x;
    int logoBottom = DrawLogo(surface, logo, x, y);
    DrawHeaderText(surface, kReportNameFont, name, x, y, width);
    DrawHeaderText(surface, kReportFieldFont, number, x, y, width);
    DrawHeaderText(surface, kReportFieldFont, address, x, y, width);
    DrawHeaderText(surface, kReportFieldFont, contact, x, y, width);
    // Below the logo too, whether the text stands beside it or under it.
    y = std::max(y, logoBottom);
}

ReportPage::ReportPage(ReportSurface& target, const BusinessOptions& owner)
    : surface(target), business(owner) {
    surface.BeginPage();
    LRecord options;
    OpenMiscRecord(business, kOptionsRecord, options);
    margins = ComputeReportMargins(surface, options.GetDouble(kOptionsMarginTopBottom),
                                   options.GetDouble(kOptionsMarginSides));
    x = margins.sides;
    y = margins.top;
    contentWidth = surface.PageWidth() - 2 * margins.sides;
}

ReportPage::~ReportPage() {
    surface.FinishPage();
}

void ReportPage::DrawHeader() {
    DrawReportHeader(surface, business, x, y);
}

int ReportPage::DrawTitle(const wchar_t* title) {
    surface.UseFont(kReportTitleFont);
    DrawReportText(surface, title, margins.sides, margins.top, contentWidth, kReportAlignRight);
    return MeasureReportText(surface, title, contentWidth);
}

void DrawListReportPage(ReportSurface& surface, const BusinessOptions& business,
                        const wchar_t* title, const ReportTable& table) {
    ReportPage page(surface, business);
    page.DrawHeader();
    page.DrawTitle(title);
    ReportColumnPosition positions[kMaxReportColumns];
    LayoutReportColumns(surface, table, page.margins.sides, page.margins.sides, positions);
    page.y += surface.LengthY(0.6);
    DrawReportTable(surface, table, page.y, page.margins.top, page.BottomMargin(), positions);
}

bool OpenReportRecord(const BusinessOptions& business, const wchar_t* table, const wchar_t* id,
                      LRecord& record) {
    if (!IsSafeRecordId(id))
        return false;
    wchar_t folder[kRecordIdSize];
    business.TableFolder(folder, table);
    return record.Open(id, folder);
}

void FillListReportTable(const ReportSource& source, const wchar_t* table, ReportTable& out,
                         void (*addRow)(const LRecord& record, ReportTable& out)) {
    if (!source.list || !source.business)
        return;
    LString id;
    for (int row = 0, n = source.list->RowCount(); row < n; ++row) {
        source.list->CellText(row, source.idColumn, id);
        LRecord record;
        if (OpenReportRecord(*source.business, table, id.Text(), record))
            addRow(record, out);
    }
}
