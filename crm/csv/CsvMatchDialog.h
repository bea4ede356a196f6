#pragma once
// "Match CSV Fields": the user pairs the fields of the file's first line (left list) with the
// record fields of the kind (right list, whose second column is a drop-down of the file's
// fields not used yet) and says from which row the import starts. The last confirmed matching
// of the kind is offered again; OK stores the new one.

#include "crm/csv/CsvImport.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/lists/LListEditHandler.h"

#include <string>
#include <vector>

constexpr int kCsvMatchTemplate = 52;
constexpr int kCsvStartRowEdit = 104;
constexpr int kCsvResetButton = 106;
constexpr int kCsvFileFieldsList = 109;
constexpr int kCsvRecordFieldsList = 110;
// The text colour of the rows of a pair.
constexpr COLORREF kCsvMatchedColor = RGB(0, 190, 0);

class CsvMatchDialog;

// The in-place drop-down of the right list's second column.
class CsvFieldDropDown : public LListEditHandler {
public:
    explicit CsvFieldDropDown(CsvMatchDialog& dialog) : m_dialog(dialog) {}
    void FillCombo(int listId, int column, int row) override;
    void OnComboSelect(int listId, int row, int column, int index, const wchar_t* text) override;
    bool CanEdit(int listId, int column) override;

private:
    CsvMatchDialog& m_dialog;
};

// A row selected in one list selects its partner in the other.
class CsvPartnerSelection : public LListItemChangedHandler {
public:
    explicit CsvPartnerSelection(CsvMatchDialog& dialog) : m_dialog(dialog) {}
    void OnListItemChanged(LWindow* window, NMLISTVIEW* change) override;

private:
    CsvMatchDialog& m_dialog;
};

class CsvMatchDialog : public LWindow {
public:
    // fileFields: the fields of the file's first line.
    CsvMatchDialog(CsvKind kind, std::vector<std::wstring> fileFields);

    // True when confirmed: with OK (the matching is stored), or with "Continue" when nothing
    // was matched.
    bool Run(HWND owner);
    const CsvFieldMatching& Matching() const { return m_matching; }

    void OnInitDialog() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    bool ValidateOk() override;
    void OnHelp() override;

    LListEditHandler& DropDown() { return m_dropDown; }

private:
    friend class CsvFieldDropDown;
    friend class CsvPartnerSelection;

    void FillDropDown(HWND editor);
    void ChooseFileField(int row, const wchar_t* text);
    void SelectPartner(NMLISTVIEW* change);
    void LoadStoredPairs();
    void Pair(size_t field, int column);
    void Unpair(size_t field);
    void ResetPairs();
    // The record field paired with the file's column, or -1.
    int FieldOfColumn(int column) const;

    CsvKind m_kind;
    std::vector<std::wstring> m_fileFields;
    CsvFieldMatching m_matching;
    CsvFieldDropDown m_dropDown{*this};
    CsvPartnerSelection m_partners{*this};
    // The lists are being filled: their notifications are not followed.
    bool m_filling = false;
};

// The fields of the file's first record; false when the file cannot be read.
bool ReadCsvFirstLineFields(const wchar_t* path, std::vector<std::wstring>& fields);
