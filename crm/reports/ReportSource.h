#pragma once
// What a report is made from: the rows of a record view's list (list reports, in the order
// shown) or one record of a business (detail reports).

#include "quarn/base/LString.h"

class BusinessOptions;
class LWindow;

// The rows of a list as a report reads them.
class ReportListRows {
public:
    virtual ~ReportListRows() = default;
    virtual int RowCount() const = 0;
    // The whole text of a cell ("" outside the list).
    virtual void CellText(int row, int column, LString& out) const = 0;
    // The first selected row, or -1.
    virtual int FirstSelectedRow() const = 0;
};

// A list view of a window, read through the list view's messages.
class WindowListRows : public ReportListRows {
public:
    WindowListRows(const LWindow& window, int listId) : m_window(window), m_listId(listId) {}
    int RowCount() const override;
    void CellText(int row, int column, LString& out) const override;
    int FirstSelectedRow() const override;

private:
    const LWindow& m_window;
    int m_listId;
};

struct ReportSource {
    const BusinessOptions* business = nullptr;
    // List reports: the rows, and the column that holds each row's record id.
    const ReportListRows* list = nullptr;
    int idColumn = 1;
    // Detail reports: the record's id.
    const wchar_t* recordId = L"";
};
