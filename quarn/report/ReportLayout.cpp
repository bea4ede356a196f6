#include "quarn/report/ReportLayout.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/report/ReportFlow.h"

#include <algorithm>

ReportMargins ComputeReportMargins(ReportSurface& surface, double topInches, double sideInches) {
    ReportMargins margins;
    margins.top = surface.LengthY(topInches) - surface.UnprintableY();
    margins.sides = surface.LengthX(sideInches) - surface.UnprintableX();
    margins.top = std::clamp(margins.top, 0, std::max(surface.PageHeight() / 4, 0));
    margins.sides = std::clamp(margins.sides, 0, std::max(surface.PageWidth() / 4, 0));
    return margins;
}

int LayoutReportColumns(ReportSurface& surface, const ReportTable& table, int leftMargin,
                        int rightMargin, ReportColumnPosition* positions) {
    surface.UseFont(kReportTableRegular);
    int c = std::max(MeasureReportTextWidth(surface, L"0"), 1);
    int n = std::min(table.ColumnCount(), kMaxReportColumns);
    long long total = 0, stretchTotal = 0;
    for (int i = 0; i < n; ++i) {
        total += 1LL * c * table.columns[i].width;
        if (table.columns[i].stretch)
            stretchTotal += table.columns[i].width;
    }
    // Margins that leave no room for one "0" per column give way.
    int width = surface.PageWidth();
    long long available = width - leftMargin - rightMargin - 2LL * c * n;
    if (available < 1LL * c * n) {
        long long room = std::max(0LL, width - 3LL * c * n);
        leftMargin = rightMargin = int(room / 2);
        available = width - leftMargin - rightMargin - 2LL * c * n;
    }
    long long spare = available - total;
    long long widths[kMaxReportColumns];
    for (int i = 0; i < n; ++i)
        widths[i] = 1LL * c * table.columns[i].width;
    if (spare < 0) {
        double ratio = total > 0 ? double(available) / double(total) : 0;
        for (int i = 0; i < n; ++i)
            widths[i] = std::max<long long>(c, (long long)(ratio * table.columns[i].width) * c);
        spare = 0;
    }
    int x = leftMargin;
    for (int i = 0; i < n; ++i) {
        long long textWidth = widths[i];
        if (table.columns[i].stretch && stretchTotal > 0) {
            long long share = spare * table.columns[i].width / stretchTotal;
            spare -= share;
            stretchTotal -= table.columns[i].width;
            textWidth += share;
        }
        ReportColumnPosition& p = positions[i];
        p.cellLeft = x;
        p.textLeft = x + c;
        p.textRight = p.textLeft + int(textWidth);
        p.cellRight = p.textRight + c;
        x = p.cellRight;
    }
    return n;
}

namespace {

// One table's drawing: the page loop of the caption row, footer and frame around the rows.
class TableDrawer : public ReportPageBreaker {
public:
    TableDrawer(ReportSurface& surface, const ReportTable& table, int newPageTop, int bottomMargin,
                const ReportColumnPosition* positions, bool withFooter)
        : ReportPageBreaker(surface), m_table(table), m_positions(positions),
          m_newPageTop(newPageTop), m_withFooter(withFooter) {
        m_columns = std::min(table.ColumnCount(), kMaxReportColumns);
        surface.UseFont(kReportTableBold);
        m_h = surface.LineHeight();
        m_bottom = withFooter ? surface.PageHeight() - 2 * m_h - bottomMargin
                              : surface.PageHeight() - bottomMargin;
        m_footer = m_bottom + m_h;
        m_captionHeight = 0;
        if (HasCaptions())
            for (int i = 0; i < m_columns; ++i)
                m_captionHeight = std::max(m_captionHeight, CaptionHeight(i));
        m_headHeight = m_h / 2 + (HasCaptions() ? m_captionHeight + m_h : 0);
    }

    void Draw(int& y);
    int FreshTop() const override { return m_newPageTop + m_headHeight; }
    int BottomLimit() const override { return m_bottom; }

protected:
    void FinishPageContent() override {
        if (m_table.captionRow && m_withFooter)
            DrawFrame();
    }
    int StartPageContent(int y) override;
    int NewPageTop() const override { return m_newPageTop; }

private:
    bool HasCaptions() const {
        return m_table.captionRow && m_columns > 0 && m_table.columns[0].caption[0];
    }
    int CaptionHeight(int i) {
        const ReportColumnPosition& p = m_positions[i];
        return MeasureReportText(m_surface, m_table.columns[i].caption, p.textRight - p.textLeft);
    }
    int Left() const { return m_columns ? m_positions[0].cellLeft : 0; }
    int Right() const { return m_columns ? m_positions[m_columns - 1].cellRight : 0; }
    void DrawFrame();
    int DrawRow(const ReportRow& row, int y);

    const ReportTable& m_table;
    const ReportColumnPosition* m_positions;
    int m_columns;
    int m_newPageTop;
    bool m_withFooter;
    int m_h;
    int m_bottom;
    int m_footer;
    int m_captionHeight;
    int m_headHeight;
    int m_pageTop = 0;
    unsigned m_page = 1;
    LString m_leadingText;  // the first cell with its indent
    LString m_trailingText; // the last cell with its indent
};

void TableDrawer::DrawFrame() {
    m_surface.DrawRule(Left(), m_pageTop, Right(), m_pageTop);
    m_surface.DrawRule(Left(), m_bottom, Right(), m_bottom);
    for (int i = 0; i < m_columns; ++i)
        m_surface.DrawRule(m_positions[i].cellLeft, m_pageTop, m_positions[i].cellLeft, m_bottom);
    m_surface.DrawRule(Right(), m_pageTop, Right(), m_bottom);
}

int TableDrawer::StartPageContent(int y) {
    m_pageTop = y;
    y += m_h / 2;
    m_surface.UseFont(m_table.captionRow ? kReportTableBold : kReportTableRegular);
    if (HasCaptions()) {
        for (int i = 0; i < m_columns; ++i) {
            const ReportColumnPosition& p = m_positions[i];
            DrawReportText(m_surface, m_table.columns[i].caption, p.textLeft, y,
                           p.textRight - p.textLeft, m_table.columns[i].alignment);
        }
        y += m_captionHeight + m_h / 2;
        m_surface.DrawRule(Left(), y, Right(), y);
        y += m_h / 2;
    }
    if (m_withFooter) {
        wchar_t footer[32];
        FormatEscaped(footer, 32, L"Page %u", m_page);
        int width = MeasureReportTextWidth(m_surface, footer);
        DrawReportText(m_surface, footer, (m_surface.PageWidth() - width) / 2, m_footer,
                       m_surface.PageWidth(), kReportAlignLeft);
    }
    ++m_page;
    return y;
}

int TableDrawer::DrawRow(const ReportRow& row, int y) {
    m_surface.UseFont(row.kind == kReportRowBold ? kReportTableBold : kReportTableRegular);
    ReportBlockCell cells[kMaxReportColumns];
    int count = 0;
    for (const ReportCell* cell = row.cells; cell && count < m_columns; cell = cell->next) {
        int leading = count == 0 ? row.leadingIndent : 0;
        int trailing = count == m_columns - 1 ? row.trailingIndent : 0;
        const wchar_t* text = cell->text.Text();
        // Only an indented cell needs a text of its own; its buffer is kept for the next row.
        if (leading > 0 || trailing > 0) {
            LString& indented = count == 0 ? m_leadingText : m_trailingText;
            indented.Clear();
            for (int i = 0; i < leading; ++i)
                indented.Append(L"   ");
            indented.AppendString(cell->text);
            for (int i = 0; i < trailing; ++i)
                indented.Append(L"   ");
            text = indented.Text();
        }
        const ReportColumnPosition& p = m_positions[count];
        cells[count] = {text, p.textLeft, p.textRight - p.textLeft,
                        m_table.columns[count].alignment};
        ++count;
    }
    int top = y;
    int bottom = FlowReportBlock(m_surface, *this, cells, count, y, &top);
    int height = bottom - top;
    int index = 0;
    for (const ReportCell* cell = row.cells; cell && index < count; cell = cell->next, ++index) {
        const ReportColumnPosition& p = m_positions[index];
        if (cell->rules & (kReportCellRule | kReportCellDoubleRule))
            m_surface.DrawRule(p.textLeft, top + height + 2, p.textRight, top + height + 2);
        if (cell->rules & kReportCellDoubleRule)
            m_surface.DrawRule(p.textLeft, top + height + 4, p.textRight, top + height + 4);
    }
    if (row.rule && m_columns > 0) {
        const ReportColumnPosition& p = m_positions[m_columns - 1];
        m_surface.DrawRule(p.cellLeft, top + height + 2, p.cellRight, top + height + 2);
    }
    return bottom + m_h / 2;
}

void TableDrawer::Draw(int& y) {
    if (!m_table.captionRow) {
        m_surface.DrawRule(Left(), y, Right(), y);
        y += m_h;
    }
    y = StartPageContent(y);
    for (const ReportRow* row = m_table.rows; row && !m_surface.Failed(); row = row->next)
        if (row->kind != kReportRowSkipped)
            y = DrawRow(*row, y);
    if (m_table.captionRow && m_withFooter) {
        DrawFrame();
        y = m_bottom;
    }
}

} // namespace

void DrawReportTable(ReportSurface& surface, const ReportTable& table, int& y, int newPageTop,
                     int bottomMargin, const ReportColumnPosition* positions) {
    TableDrawer(surface, table, newPageTop, bottomMargin, positions, true).Draw(y);
}

void DrawReportSubTable(ReportSurface& surface, const ReportTable& table, int& y, int newPageTop,
                        int bottomMargin, const ReportColumnPosition* positions) {
    TableDrawer(surface, table, newPageTop, bottomMargin, positions, false).Draw(y);
}
