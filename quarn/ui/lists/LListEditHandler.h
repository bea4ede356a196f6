#pragma once
// In-place cell editing of a report-view list: a drop-down list, an extended combo box or an
// edit box laid over the cell, Tab and Shift+Tab to the next editable cell, and new empty rows
// appended at the end of lists with grid lines. The handler's operations let the window fill
// the editors and accept or refuse what was typed.

#include "quarn/ui/LWindow.h"

// Editor kinds of a column.
enum LCellEditorKind {
    kCellNotEditable = 0,
    kCellDropDownList = 1,
    kCellExtendedCombo = 2,
    kCellEdit = 3,
    kCellAction = 4, // a click runs OnActionCell
};

// One entry of a column table; the table lists the columns in order from 0 and ends with an
// entry whose column is -1.
struct LListEditColumn {
    int column;
    int kind;
};

constexpr int kCellEditorId = 91;
// Posted by the list to itself after a combo selection, so the selection is reported once the
// editor shows the picked text.
constexpr UINT kComboSelectedNotification = 0x408;
// Commit reasons besides the handle of the window taking the focus.
constexpr UINT_PTR kCommitByTab = 9;
constexpr UINT_PTR kCommitByEnter = 13;

class LListEditHandler {
public:
    LListEditHandler() = default;
    virtual ~LListEditHandler();
    LListEditHandler(const LListEditHandler&) = delete;
    LListEditHandler& operator=(const LListEditHandler&) = delete;

    virtual void OnRowAppended(int) {}
    virtual void FillCombo(int, int, int) {}
    virtual int GetDropDownWidth(int, int, int) { return 0; }
    virtual void OnComboSelect(int, int, int, int, const wchar_t*) {}
    // (editor id, row, column, text, reason) → true closes the editor, false keeps it open.
    virtual bool AcceptComboEdit(int, int, int, const wchar_t*, UINT_PTR) { return true; }
    virtual void OnEditCancel(int, int, int) {}
    // (editor id, column, row)
    virtual void OnEditBegin(int, int, int) {}
    virtual void OnEditTextChanged(int, int, int, const wchar_t*) {}
    // Tab or Enter in an edit box; the answer is not used.
    virtual bool CommitEditText(int, int, int, const wchar_t*) { return true; }
    virtual bool AcceptEditText(int, int, int, const wchar_t*, UINT_PTR) { return true; }
    virtual void OnActionCell(int, int) {}
    // (list id, column)
    virtual bool CanEdit(int, int) { return true; }

    // Subclasses the list once and hooks its clicks and display requests in the window.
    bool Attach(LWindow* window, int listId, const LListEditColumn* columns);
    void BeginEditAtPoint(int x, int y, HWND list);
    void BeginEdit(HWND list, int row, int column, bool byClick);
    // After Tab (Shift+Tab goes backwards) from the cell.
    void MoveToNextCell(int column, int row);
    // Destroys the open editor without committing.
    void CloseEditor();

    void SetEditOnDoubleClick(bool doubleClick) { m_editOnDoubleClick = doubleClick; }
    HWND Editor() const { return m_editor; }
    int EditRow() const { return m_row; }
    int EditColumn() const { return m_column; }
    int EditorKind() const { return m_kind; }
    HWND List() const { return m_list; }

    // Used by the window procedures of the list, the editor and the inner edit.
    void OnEditorKey(HWND editor, WPARAM key);
    void OnEditorFocusLost(HWND editor, HWND newFocus);
    // The list scrolls or resizes: commit when accepted, else leave the editor.
    void CommitOrKeep(UINT_PTR reason);
    void OnEditorCommand(WPARAM wParam);
    // The editor or the list is being destroyed: no editor any more.
    void ForgetEditor() { m_editor = nullptr; }
    void FollowCell(const NMLVDISPINFOW* info);
    void OnListClick(const NMITEMACTIVATE* click);

private:
    int KindOfColumn(int column) const;
    bool CellRect(int row, int column, RECT* rect) const;
    int AppendEmptyRow();
    void EditorText(wchar_t* out, int size) const;
    void PlaceEditor(const RECT& cell);

    HWND m_editor = nullptr;
    int m_row = -1;
    int m_column = -1;
    bool m_editOnDoubleClick = false;
    int m_editorHeight = 0;
    HFONT m_font = nullptr;
    const LListEditColumn* m_columns = nullptr;
    int m_columnCount = 0;
    int m_kind = kCellNotEditable;
    int m_originX = 0;
    int m_originY = 0;
    HWND m_list = nullptr;
    int m_listId = 0;
    LWindow* m_window = nullptr;
    bool m_loadingText = false;
};

// WM_NOTIFY hook: NM_CUSTOMDRAW of the list in hook->argument painted with the row colours of
// hook->value; the answer goes to DWLP_MSGRESULT.
INT_PTR HandleListCustomDraw(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook);
