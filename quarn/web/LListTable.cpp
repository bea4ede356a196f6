#include "quarn/web/LListTable.h"

#include "quarn/base/TextConvert.h"
#include "quarn/web/WebRequest.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

constexpr size_t kSortKeyChars = 63;

const wchar_t* AlignWord(int align) {
    switch (align) {
    case kAlignCenter:
    case kAlignCenteredHeader:
        return L"center";
    case kAlignRight:
        return L"right";
    default:
        return L"left";
    }
}

void WriteHeaderCells(WebRequest& request, const LListTable& table) {
    for (size_t i = 0; i < table.ColumnCount(); ++i) {
        const LListColumn& column = table.Column(i);
        if (column.widthPercent == 0)
            continue;
        LString title;
        if (!column.tooltip.IsEmpty())
            title.FormatEscaped(L" title=\"%H\"", column.tooltip.Text());
        if (column.align == kAlignCenteredHeader)
            request.Printf(L"<th style='text-align:center; width:%d%%;'>%H</th>",
                           column.widthPercent, column.title.Text());
        else if (column.sortable)
            request.Printf(L"<th data-sort='true' style='width:%d%%; text-align:%s; "
                           L"cursor:pointer'><span class=hlhtd%s>%H</span></th>",
                           column.widthPercent, AlignWord(column.align), title.Text(),
                           column.title.Text());
        else
            request.Printf(L"<th style='width:%d%%; text-align:%s;' class=hlhtd%s>%H</th>",
                           column.widthPercent, AlignWord(column.align), title.Text(),
                           column.title.Text());
    }
}

void WriteRow(WebRequest& request, const LListTable& table, const LListRow& row) {
    request.SendConstant("<tr>");
    bool keys = table.SortedOnServer() && !table.KeepSorted();
    size_t index = 0;
    for (const LListRow::Cell* cell = row.Cells(); cell && index < table.ColumnCount();
         cell = cell->next, ++index) {
        const LListColumn& column = table.Column(index);
        LString order;
        if (keys && column.sortable)
            order.FormatEscaped(L"data-order=\"%H\" ", cell->key.Text());
        LString style;
        if (column.widthPercent == 0)
            style.Assign(L" style='display:none'");
        LString title;
        if (!column.tooltip.IsEmpty())
            title.FormatEscaped(L" title=\"%H\"", column.tooltip.Text());
        LString span;
        if (!cell->next && row.CellCount() < table.ColumnCount())
            span.FormatEscaped(L" colspan=%lu",
                               static_cast<unsigned long>(table.ColumnCount() - index));
        request.Printf(L"<td %salign=%s class=hltd%s%s%s>%s</td>", order.Text(),
                       AlignWord(column.align), style.Text(), title.Text(), span.Text(),
                       cell->html.Text());
    }
    request.SendConstant("</tr>");
}

} // namespace

LListRow::~LListRow() {
    while (Cell* cell = m_cells) {
        m_cells = cell->next;
        delete cell;
    }
}

const LListRow::Cell* LListRow::CellAt(size_t index) const {
    const Cell* cell = m_cells;
    for (size_t i = 0; cell && i < index; ++i)
        cell = cell->next;
    return cell;
}

void LListRow::Append(const wchar_t* key, LString& html) {
    auto* cell = new Cell{nullptr, LString(), LString()};
    LString::MoveTo(html, cell->html);
    cell->key.Assign(key, std::min(wcslen(key), kSortKeyChars));
    if (m_last)
        m_last->next = cell;
    else
        m_cells = cell;
    m_last = cell;
    ++m_count;
}

void LListRow::AddCell(const wchar_t* format, ...) {
    LString html;
    va_list args;
    va_start(args, format);
    html.FormatV(format, args);
    va_end(args);
    LString key(html.Text());
    Append(key.Text(), html);
}

void LListRow::AddCellWithKey(const wchar_t* key, const wchar_t* format, ...) {
    LString html;
    va_list args;
    va_start(args, format);
    html.FormatV(format, args);
    va_end(args);
    Append(key, html);
}

void LListRow::AddTextCell(const wchar_t* text) {
    LString html;
    html.AppendHtml(text);
    Append(text, html);
}

void LListRow::AddNumberCell(int number, const wchar_t* html) {
    wchar_t key[16];
    FormatStringW(key, 16, L"%10u", static_cast<unsigned>(number) + 2147483647u);
    LString text(html);
    Append(key, text);
}

void LListRow::AddIconLink(const wchar_t* url, const wchar_t* image, const wchar_t* tooltip) {
    LString html;
    html.FormatEscaped(L"<a href=\"%H\"><img src=\"%H\" height=16 width=16 title=\"%H\" "
                       L"alt=\"%H\" border=0></a>",
                       url, image, tooltip, tooltip);
    Append(L"", html);
}

LListTable::~LListTable() {
    while (LListRow* row = m_rows) {
        m_rows = row->next;
        delete row;
    }
}

void LListTable::AddColumn(const wchar_t* title, int widthPercent, int align, bool sortable,
                           const wchar_t* tooltip) {
    if (m_columnCount >= kMaxColumns)
        return;
    LListColumn& column = m_columns[m_columnCount++];
    column.title.Assign(title);
    column.widthPercent = widthPercent;
    column.align = align;
    column.sortable = sortable;
    column.tooltip.Assign(tooltip);
}

void LListTable::SetSort(int column, bool ascending) {
    m_sortColumn = column;
    m_ascending = ascending;
    m_sortedOnServer = true;
}

void LListTable::FromRequest(const WebRequest& request) {
    SetSort(request.parameters.GetInt(L"iCol", 0), request.parameters.GetInt(L"bAsc", 1) == 1);
}

size_t LListTable::ShownColumnCount() const {
    size_t shown = 0;
    for (size_t i = 0; i < m_columnCount; ++i)
        if (m_columns[i].widthPercent != 0)
            ++shown;
    return shown;
}

size_t LListTable::RowCount() const {
    size_t count = 0;
    for (LListRow* row = m_rows; row; row = row->next)
        ++count;
    return count;
}

bool LListTable::RowBefore(const LListRow& a, const LListRow& b) const {
    if (a.Group() != b.Group())
        return a.Group() < b.Group();
    const LListRow::Cell* ca = a.CellAt(static_cast<size_t>(m_sortColumn));
    const LListRow::Cell* cb = b.CellAt(static_cast<size_t>(m_sortColumn));
    int order = _wcsicmp(ca ? ca->key.Text() : L"", cb ? cb->key.Text() : L"");
    return m_ascending ? order < 0 : order > 0;
}

void LListTable::AddRow(LListRow* row) {
    LListRow** link = m_lastRow ? &m_lastRow->next : &m_rows;
    if (m_keepSorted && m_sortedOnServer) {
        link = &m_rows;
        while (*link && !RowBefore(*row, **link))
            link = &(*link)->next;
    }
    row->next = *link;
    *link = row;
    if (!row->next)
        m_lastRow = row;
}

void LListTable::Sort() {
    std::vector<LListRow*> rows;
    for (LListRow* row = m_rows; row; row = row->next)
        rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const LListRow* a, const LListRow* b) { return RowBefore(*a, *b); });
    m_rows = nullptr;
    m_lastRow = rows.empty() ? nullptr : rows.back();
    for (size_t i = rows.size(); i-- > 0;) {
        rows[i]->next = m_rows;
        m_rows = rows[i];
    }
}

void WriteListTable(WebRequest& request, LListTable& table) {
    LString sortAttributes;
    if (table.SortedOnServer() && !table.KeepSorted())
        sortAttributes.FormatEscaped(L" data-sortcolumn=%d data-asc=%d", table.SortColumn(),
                                     table.Ascending() ? 1 : 0);
    request.Printf(L"<table style='width:%d%%' class='hltbl'%s%s><thead><tr style='height:25px' "
                   L"class=hlhtr>",
                   100, sortAttributes.Text(), L"");
    WriteHeaderCells(request, table);
    request.SendConstant("</tr></thead><tbody>");
    if (!table.Rows()) {
        request.Printf(L"<tr style='height:20px'><td colspan=%d style='text-align:center' "
                       L"class=hltd>There are no items in this list</td></tr>",
                       static_cast<int>(table.ShownColumnCount()));
    } else {
        if (table.SortedOnServer() && !table.KeepSorted())
            table.Sort();
        for (LListRow* row = table.Rows(); row; row = row->next)
            WriteRow(request, table, *row);
    }
    request.SendConstant("</tbody></table>");
}

void WriteTabBar(WebRequest& request, const WebTab* tabs, size_t count, size_t active,
                 const WebSubLink* subLinks, size_t subLinkCount) {
    request.SendConstant("<table id=navtable border=0 class=noprint><tr>");
    for (size_t i = 0; i < count; ++i) {
        bool isActive = i == active;
        request.Printf(isActive ? L"<td class=activetab><div style='%s'><a href=%H "
                                  L"%sclass=active>%H</a></div></td>"
                                : L"<td class=inactivetab><div style='%s'><a href=%H "
                                  L"%sclass=inactive>%H</a></div></td>",
                       L"padding: 2px 15px;", tabs[i].url, L"", tabs[i].text);
    }
    request.SendConstant("</tr></table><table id=sublinktable border=0><tr class=subnavrow>");
    if (subLinkCount > 0) {
        request.SendConstant("<td>");
        for (size_t i = 0; i < subLinkCount; ++i) {
            if (i > 0)
                request.SendConstant("&nbsp;|&nbsp;");
            request.Printf(L"<a href='%H' class=subnavlink>%H</a>", subLinks[i].url,
                           subLinks[i].text);
        }
    } else {
        request.SendConstant("<td style='height: 10px'>");
    }
    request.SendConstant("</td></tr></table>");
}
