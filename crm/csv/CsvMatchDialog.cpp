#include "crm/csv/CsvMatchDialog.h"

#include "crm/csv/CsvMatchingStore.h"
#include "quarn/csv/LCsvTokenizer.h"
#include "quarn/csv/LTextFileReader.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kUnassigned[] = L"Click to assign";
constexpr COLORREF kPlainColor = RGB(0, 0, 0);

const LListColumn kFileColumns[] = {
    {L"Import Fields", 30, LVCFMT_LEFT, true},
    {nullptr, 0, 0, false},
};

const LListEditColumn kRecordEditColumns[] = {
    {0, kCellNotEditable},
    {1, kCellDropDownList},
    {-1, 0},
};

void SelectOnly(HWND list, int row) {
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row < 0)
        return;
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
}

} // namespace

bool ReadCsvFirstLineFields(const wchar_t* path, std::vector<std::wstring>& fields) {
    fields.clear();
    LTextFileReader reader;
    if (!reader.Open(path))
        return false;
    if (reader.HasLine())
        for (LCsvTokenizer tokens(reader.Line()); !tokens.AtEnd(); tokens.Next())
            fields.emplace_back(tokens.Field());
    return true;
}

CsvMatchDialog::CsvMatchDialog(CsvKind kind, std::vector<std::wstring> fileFields)
    : m_kind(kind), m_fileFields(std::move(fileFields)), m_matching(kind) {}

bool CsvMatchDialog::Run(HWND owner) {
    return RunResourceDialog(this, owner, MAKEINTRESOURCEW(kCsvMatchTemplate));
}

void CsvMatchDialog::OnInitDialog() {
    const CsvKindInfo& info = CsvKindOf(m_kind);
    m_filling = true;
    InitListView(kCsvFileFieldsList);
    SetupListColumns(kFileColumns, kCsvFileFieldsList);
    BindListRowColors(kCsvFileFieldsList, GetSysColor(COLOR_WINDOW));
    for (const std::wstring& field : m_fileFields)
        AddListRow(kCsvFileFieldsList, field.c_str(), nullptr);

    const LListColumn recordColumns[] = {
        {info.fieldsTitle, 25, LVCFMT_LEFT, false},
        {L"Matching Import Fields", 25, LVCFMT_LEFT, true},
        {nullptr, 0, 0, false},
    };
    InitListView(kCsvRecordFieldsList);
    SetupEditableListColumns(recordColumns, &m_dropDown, kCsvRecordFieldsList, kRecordEditColumns);
    BindListRowColors(kCsvRecordFieldsList, GetSysColor(COLOR_WINDOW));
    for (size_t field = 0; field < info.columnCount; ++field)
        AddListRow(kCsvRecordFieldsList, info.columns[field].caption, kUnassigned, nullptr);
    OnListItemChanged(kCsvFileFieldsList, &m_partners);
    OnListItemChanged(kCsvRecordFieldsList, &m_partners);

    SetDlgItemInt(m_window, kCsvStartRowEdit, static_cast<UINT>(m_matching.startRow), FALSE);
    LoadStoredPairs();
    m_filling = false;
}

void CsvMatchDialog::LoadStoredPairs() {
    std::vector<int> stored = LoadStoredMatching(m_kind);
    for (size_t field = 0; field < stored.size(); ++field)
        if (stored[field] >= 0)
            Pair(field, stored[field]);
}

void CsvMatchDialog::Pair(size_t field, int column) {
    m_matching.columnOfField[field] = column;
    // A column beyond this file's fields (kept from an earlier file) shows as empty.
    bool inFile = static_cast<size_t>(column) < m_fileFields.size();
    SetListItemText(kCsvRecordFieldsList, static_cast<int>(field), 1,
                    inFile ? m_fileFields[column].c_str() : L"");
    SetListRowTextColor(kCsvRecordFieldsList, static_cast<int>(field), kCsvMatchedColor);
    if (inFile)
        SetListRowTextColor(kCsvFileFieldsList, column, kCsvMatchedColor);
}

void CsvMatchDialog::Unpair(size_t field) {
    int column = m_matching.columnOfField[field];
    m_matching.columnOfField[field] = -1;
    SetListRowTextColor(kCsvRecordFieldsList, static_cast<int>(field), kPlainColor);
    if (column >= 0 && static_cast<size_t>(column) < m_fileFields.size() &&
        FieldOfColumn(column) < 0)
        SetListRowTextColor(kCsvFileFieldsList, column, kPlainColor);
}

void CsvMatchDialog::ResetPairs() {
    m_dropDown.CloseEditor();
    for (size_t field = 0; field < m_matching.columnOfField.size(); ++field) {
        Unpair(field);
        SetListItemText(kCsvRecordFieldsList, static_cast<int>(field), 1, L"");
    }
    for (size_t column = 0; column < m_fileFields.size(); ++column)
        SetListRowTextColor(kCsvFileFieldsList, static_cast<int>(column), kPlainColor);
    InvalidateRect(Item(kCsvFileFieldsList), nullptr, TRUE);
    InvalidateRect(Item(kCsvRecordFieldsList), nullptr, TRUE);
}

int CsvMatchDialog::FieldOfColumn(int column) const {
    for (size_t field = 0; field < m_matching.columnOfField.size(); ++field)
        if (m_matching.columnOfField[field] == column)
            return static_cast<int>(field);
    return -1;
}

void CsvMatchDialog::OnCommand(WPARAM wParam, UINT notification) {
    switch (LOWORD(wParam)) {
    case kCsvResetButton:
        if (notification == BN_CLICKED)
            ResetPairs();
        return;
    case kCsvStartRowEdit:
        if (notification == EN_CHANGE && !m_filling) {
            BOOL ok = FALSE;
            UINT row = GetDlgItemInt(m_window, kCsvStartRowEdit, &ok, FALSE);
            m_matching.startRow = ok ? static_cast<int>(row) : 0;
        }
        return;
    default:
        LWindow::OnCommand(wParam, notification);
    }
}

bool CsvMatchDialog::ValidateOk() {
    m_dropDown.CloseEditor();
    StoreMatching(m_kind, m_matching.columnOfField);
    if (m_matching.AnyMatched())
        return true;
    return AskOkCancel(L"Continue", L"Cancel", m_window,
                       L"No matching records found. Would you like to continue?", L"No Match");
}

void CsvMatchDialog::OnHelp() {
    OpenHelpTopic(L"csvmatchfields");
}

bool CsvFieldDropDown::CanEdit(int listId, int column) {
    return listId == kCsvRecordFieldsList && column == 1;
}

void CsvFieldDropDown::FillCombo(int, int, int) {
    m_dialog.FillDropDown(Editor());
}

void CsvFieldDropDown::OnComboSelect(int, int row, int, int, const wchar_t* text) {
    m_dialog.ChooseFileField(row, text);
}

void CsvPartnerSelection::OnListItemChanged(LWindow*, NMLISTVIEW* change) {
    m_dialog.SelectPartner(change);
}

void CsvMatchDialog::FillDropDown(HWND editor) {
    SendMessageW(editor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
    for (size_t column = 0; column < m_fileFields.size(); ++column)
        if (FieldOfColumn(static_cast<int>(column)) < 0)
            SendMessageW(editor, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(m_fileFields[column].c_str()));
}

void CsvMatchDialog::ChooseFileField(int row, const wchar_t* text) {
    if (row < 0 || static_cast<size_t>(row) >= m_matching.columnOfField.size())
        return;
    Unpair(row);
    SetListItemText(kCsvRecordFieldsList, row, 1, text);
    if (text[0])
        for (size_t column = 0; column < m_fileFields.size(); ++column)
            if (m_fileFields[column] == text) {
                Pair(row, static_cast<int>(column));
                break;
            }
    InvalidateRect(Item(kCsvFileFieldsList), nullptr, TRUE);
    InvalidateRect(Item(kCsvRecordFieldsList), nullptr, TRUE);
}

void CsvMatchDialog::SelectPartner(NMLISTVIEW* change) {
    if (m_filling || !(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED) ||
        (change->uOldState & LVIS_SELECTED))
        return;
    m_filling = true;
    if (change->hdr.idFrom == kCsvFileFieldsList) {
        SelectOnly(Item(kCsvRecordFieldsList), FieldOfColumn(change->iItem));
    } else if (change->hdr.idFrom == kCsvRecordFieldsList &&
               static_cast<size_t>(change->iItem) < m_matching.columnOfField.size()) {
        int column = m_matching.columnOfField[change->iItem];
        SelectOnly(Item(kCsvFileFieldsList),
                   static_cast<size_t>(column) < m_fileFields.size() ? column : -1);
    }
    m_filling = false;
}
