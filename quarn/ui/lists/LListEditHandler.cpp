#include "quarn/ui/lists/LListEditHandler.h"

#include "quarn/ui/ControlAddons.h"
#include "quarn/ui/WindowPropertyMirror.h"

#include <commctrl.h>

#include <vector>

namespace {

const wchar_t kOldProc[] = L"LVEdtOldWndProc";
const wchar_t kHandler[] = L"LVExtColHandler";
const wchar_t kDone[] = L"DoNotUpdateParentList";
const wchar_t kExtended[] = L"Extended";
const wchar_t kInnerOldProc[] = L"EditOldWndProc";
const int kCellTextSize = 16384;
const int kComboHeight = 120;

LListEditHandler* HandlerOf(HWND window) {
    return static_cast<LListEditHandler*>(GetMirroredProp(window, kHandler));
}

bool IsFlagged(HWND editor) {
    return GetPropW(editor, kDone) != nullptr;
}

void Flag(HWND editor) {
    SetPropW(editor, kDone, reinterpret_cast<HANDLE>(1));
}

bool IsEditorKey(WPARAM key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

HWND InnerEdit(HWND extendedCombo) {
    return reinterpret_cast<HWND>(SendMessageW(extendedCombo, CBEM_GETEDITCONTROL, 0, 0));
}

void Subclass(HWND window, const wchar_t* property, WNDPROC procedure) {
    if (GetMirroredProp(window, property))
        return;
    SetMirroredProp(window, property,
                    reinterpret_cast<HANDLE>(GetWindowLongPtrW(window, GWLP_WNDPROC)));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

WNDPROC Unsubclass(HWND window, const wchar_t* property) {
    auto previous = reinterpret_cast<WNDPROC>(RemoveMirroredProp(window, property));
    if (previous)
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    return previous;
}

// Keys and focus of a window that types for the editor: the editor itself, or the edit inside
// an extended combo. Destruction is left to the caller.
LRESULT EditorInputProc(HWND window, HWND editor, LListEditHandler* handler, WNDPROC previous,
                        UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return CallWindowProcW(previous, window, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (editor && IsEditorKey(wParam)) {
            handler->OnEditorKey(editor, wParam);
            return 0;
        }
        break;
    case WM_CHAR:
        // Tab, Enter and Escape were handled as keys; no beep.
        if (wParam == '\t' || wParam == '\r' || wParam == 27)
            return 0;
        break;
    case WM_KILLFOCUS: {
        LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        if (editor)
            handler->OnEditorFocusLost(editor, reinterpret_cast<HWND>(wParam));
        return result;
    }
    default:
        break;
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

LRESULT CALLBACK EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetMirroredProp(editor, kOldProc));
    LListEditHandler* handler = HandlerOf(editor);
    bool current = handler && handler->Editor() == editor;
    if (message == WM_DESTROY) {
        if (current)
            handler->ForgetEditor();
        RemovePropW(editor, kDone);
        RemovePropW(editor, L"HiddenOldWndProc");
        RemoveMirroredProp(editor, kHandler);
        RemovePropW(editor, kExtended);
        Unsubclass(editor, kOldProc);
        return CallWindowProcW(previous, editor, message, wParam, lParam);
    }
    return EditorInputProc(editor, current ? editor : nullptr, handler, previous, message, wParam,
                           lParam);
}

// The edit inside an extended combo gets the keys and the focus of that editor.
LRESULT CALLBACK InnerEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetMirroredProp(edit, kInnerOldProc));
    LListEditHandler* handler = HandlerOf(edit);
    HWND editor = handler ? handler->Editor() : nullptr;
    if (message == WM_DESTROY) {
        RemoveMirroredProp(edit, kHandler);
        Unsubclass(edit, kInnerOldProc);
        return CallWindowProcW(previous, edit, message, wParam, lParam);
    }
    return EditorInputProc(edit, editor && IsChild(editor, edit) ? editor : nullptr, handler,
                           previous, message, wParam, lParam);
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetMirroredProp(list, kOldProc));
    LListEditHandler* handler = HandlerOf(list);
    switch (message) {
    case WM_SIZE:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        if (handler && handler->Editor())
            handler->CommitOrKeep(reinterpret_cast<UINT_PTR>(handler->Editor()));
        break;
    case WM_COMMAND:
        if (handler && LOWORD(wParam) == kCellEditorId && handler->Editor())
            handler->OnEditorCommand(wParam);
        break;
    case WM_DESTROY:
        if (handler)
            handler->ForgetEditor();
        RemovePropW(list, L"HiddenOldWndProc");
        RemoveMirroredProp(list, kHandler);
        Unsubclass(list, kOldProc);
        break;
    default:
        break;
    }
    return CallWindowProcW(previous, list, message, wParam, lParam);
}

INT_PTR ListClickHook(LWindow*, WPARAM, LPARAM lParam, LMessageHook* hook) {
    static_cast<LListEditHandler*>(hook->object)
        ->OnListClick(reinterpret_cast<NMITEMACTIVATE*>(lParam));
    return 0;
}

INT_PTR FollowCellHook(LWindow*, WPARAM, LPARAM lParam, LMessageHook* hook) {
    static_cast<LListEditHandler*>(hook->object)
        ->FollowCell(reinterpret_cast<NMLVDISPINFOW*>(lParam));
    return 0;
}

bool HasGridLines(HWND list) {
    return (ListView_GetExtendedListViewStyle(list) & LVS_EX_GRIDLINES) != 0;
}

} // namespace

LListEditHandler::~LListEditHandler() {
    CloseEditor();
    if (m_list && IsWindow(m_list) && HandlerOf(m_list) == this)
        RemoveMirroredProp(m_list, kHandler);
    if (m_window) {
        LPARAM id = m_listId;
        m_window->RemoveMessageHook(WM_NOTIFY, ListClickHook, &id);
        m_window->RemoveMessageHook(WM_NOTIFY, FollowCellHook, &id);
    }
}

bool LListEditHandler::Attach(LWindow* window, int listId, const LListEditColumn* columns) {
    HWND list = window->Item(listId);
    if (!list)
        return false;
    m_window = window;
    m_list = list;
    m_listId = listId;
    m_columns = columns;
    m_columnCount = 0;
    while (columns && columns[m_columnCount].column != -1)
        ++m_columnCount;
    Subclass(list, kOldProc, ListProc);
    SetMirroredProp(list, kHandler, this);
    window->AddMessageHook(WM_NOTIFY, ListClickHook, listId, 0, this);
    window->AddMessageHook(WM_NOTIFY, FollowCellHook, listId, 0, this);
    return true;
}

int LListEditHandler::KindOfColumn(int column) const {
    for (int i = 0; i < m_columnCount; ++i)
        if (m_columns[i].column == column)
            return m_columns[i].kind;
    return -1;
}

bool LListEditHandler::CellRect(int row, int column, RECT* rect) const {
    if (column > 0)
        return ListView_GetSubItemRect(m_list, row, column, LVIR_BOUNDS, rect) != FALSE;
    if (!ListView_GetItemRect(m_list, row, rect, LVIR_LABEL))
        return false;
    rect->left = 0;
    return true;
}

int LListEditHandler::AppendEmptyRow() {
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = ListView_GetItemCount(m_list);
    item.pszText = const_cast<wchar_t*>(L"");
    item.lParam = item.iItem;
    int row = int(SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (row >= 0)
        OnRowAppended(row);
    return row;
}

void LListEditHandler::CloseEditor() {
    HWND editor = m_editor;
    // Cleared first: the closing editor's focus loss and destruction must not commit.
    m_editor = nullptr;
    if (editor && IsWindow(editor))
        DestroyWindow(editor);
}

void LListEditHandler::OnListClick(const NMITEMACTIVATE* click) {
    if (click->hdr.hwndFrom != m_list)
        return;
    UINT wanted = m_editOnDoubleClick ? UINT(NM_DBLCLK) : UINT(NM_CLICK);
    if (click->hdr.code == wanted)
        BeginEditAtPoint(click->ptAction.x, click->ptAction.y, m_list);
}

void LListEditHandler::BeginEditAtPoint(int x, int y, HWND list) {
    LVHITTESTINFO hit = {};
    hit.pt = {x, y};
    SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    int row = hit.iItem;
    int column = hit.iSubItem;
    if (row < 0) {
        // Below the rows: the column under the point, from the header.
        column = -1;
        HWND header = ListView_GetHeader(list);
        POINT point = {x, y};
        MapWindowPoints(list, header, &point, 1);
        int count = Header_GetItemCount(header);
        for (int i = 0; i < count; ++i) {
            RECT rect;
            if (Header_GetItemRect(header, i, &rect) && point.x >= rect.left &&
                point.x < rect.right && rect.right > rect.left)
                column = i;
        }
        if (column < 0)
            return;
    }
    if (!CanEdit(GetDlgCtrlID(list), column))
        return;
    if (row < 0) {
        if (!HasGridLines(list))
            return;
        row = AppendEmptyRow();
        if (row < 0)
            return;
        CloseEditor();
        ListView_EnsureVisible(list, row, FALSE);
    }
    BeginEdit(list, row, column, true);
}

void LListEditHandler::PlaceEditor(const RECT& cell) {
    m_originX = cell.left + 2;
    m_originY = cell.top - 2;
    SetWindowPos(m_editor, HWND_TOP, m_originX, m_originY, cell.right - cell.left, m_editorHeight,
                 SWP_SHOWWINDOW);
}

void LListEditHandler::BeginEdit(HWND list, int row, int column, bool byClick) {
    int kind = KindOfColumn(column);
    int listId = GetDlgCtrlID(list);
    if (kind < 0 || !CanEdit(listId, column))
        return;
    m_font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
    CloseEditor();
    RECT cell;
    if (!CellRect(row, column, &cell))
        return;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    auto id = reinterpret_cast<HMENU>(INT_PTR(kCellEditorId));
    HWND editor = nullptr;
    switch (kind) {
    case kCellDropDownList:
        editor =
            CreateWindowExW(0, L"combobox", L"",
                            WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL,
                            0, 0, 0, kComboHeight, list, id, instance, nullptr);
        break;
    case kCellExtendedCombo:
        editor = CreateWindowExW(0, WC_COMBOBOXEXW, L"",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN |
                                     CBS_AUTOHSCROLL,
                                 0, 0, 0, 150, list, id, instance, nullptr);
        break;
    case kCellEdit:
        editor =
            CreateWindowExW(WS_EX_CLIENTEDGE, L"edit", L"", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL,
                            0, 0, 0, 0, list, id, instance, nullptr);
        break;
    case kCellAction:
        if (byClick)
            OnActionCell(row, column);
        return;
    default:
        return;
    }
    if (!editor)
        return;
    m_editor = editor;
    m_kind = kind;
    m_row = row;
    m_column = column;
    if (kind == kCellEdit) {
        SendMessageW(editor, EM_LIMITTEXT, 260, 0);
        m_editorHeight = cell.bottom - cell.top + 4;
        OnEditBegin(kCellEditorId, column, row);
    } else {
        SendMessageW(editor, CB_RESETCONTENT, 0, 0);
        if (kind == kCellExtendedCombo) {
            SetPropW(editor, kExtended, reinterpret_cast<HANDLE>(1));
            SendMessageW(editor, CB_SETEXTENDEDUI, TRUE, 0);
        }
        FillCombo(listId, column, row);
        SendMessageW(editor, CB_SETDROPPEDWIDTH, GetDropDownWidth(listId, column, row), 0);
        m_editorHeight = kComboHeight;
    }
    if (m_editor != editor) // a handler closed it while filling
        return;
    PlaceEditor(cell);
    SendMessageW(editor, WM_SETFONT, WPARAM(m_font), TRUE);
    SetFocus(editor);

    std::vector<wchar_t> text(kCellTextSize);
    ListView_GetItemText(list, row, column, text.data(), kCellTextSize);
    m_loadingText = true;
    if (kind == kCellDropDownList) {
        LRESULT index = SendMessageW(editor, CB_FINDSTRINGEXACT, WPARAM(-1),
                                     reinterpret_cast<LPARAM>(text.data()));
        SendMessageW(editor, CB_SETCURSEL, index > 0 ? index : 0, 0);
    } else if (kind == kCellExtendedCombo) {
        SetWindowTextW(InnerEdit(editor), text.data());
    } else {
        SetWindowTextW(editor, text.data());
        SendMessageW(editor, EM_SETSEL, 0, -1);
    }
    m_loadingText = false;

    Subclass(editor, kOldProc, EditorProc);
    SetMirroredProp(editor, kHandler, this);
    if (kind == kCellExtendedCombo) {
        HWND inner = InnerEdit(editor);
        Subclass(inner, kInnerOldProc, InnerEditProc);
        SetMirroredProp(inner, kHandler, this);
    }
    RemovePropW(editor, kDone);
}

void LListEditHandler::EditorText(wchar_t* out, int size) const {
    out[0] = 0;
    HWND source = m_kind == kCellExtendedCombo ? InnerEdit(m_editor) : m_editor;
    if (source)
        GetWindowTextW(source, out, size);
}

void LListEditHandler::OnEditorKey(HWND editor, WPARAM key) {
    if (key == VK_ESCAPE) {
        Flag(editor);
        OnEditCancel(kCellEditorId, m_row, m_column);
        CloseEditor();
        return;
    }
    if (!IsFlagged(editor)) {
        std::vector<wchar_t> text(kCellTextSize);
        EditorText(text.data(), kCellTextSize);
        UINT_PTR reason = key == VK_TAB ? kCommitByTab : kCommitByEnter;
        if (m_kind == kCellEdit) {
            CommitEditText(kCellEditorId, m_row, m_column, text.data());
        } else if (!AcceptComboEdit(kCellEditorId, m_row, m_column, text.data(), reason)) {
            // A refused value keeps its editor, as it does when the focus moves away.
            return;
        }
        Flag(editor);
    }
    if (key == VK_TAB)
        MoveToNextCell(m_column, m_row);
    else
        CloseEditor();
}

void LListEditHandler::CommitOrKeep(UINT_PTR reason) {
    HWND editor = m_editor;
    if (!editor)
        return;
    if (IsFlagged(editor)) {
        CloseEditor();
        return;
    }
    std::vector<wchar_t> text(kCellTextSize);
    EditorText(text.data(), kCellTextSize);
    bool accepted = true;
    if (m_kind == kCellDropDownList || m_kind == kCellExtendedCombo)
        accepted = AcceptComboEdit(kCellEditorId, m_row, m_column, text.data(), reason);
    else if (m_kind == kCellEdit)
        accepted = AcceptEditText(kCellEditorId, m_row, m_column, text.data(), reason);
    if (accepted && m_editor == editor) {
        Flag(editor);
        CloseEditor();
    }
}

void LListEditHandler::OnEditorFocusLost(HWND editor, HWND newFocus) {
    // The focus moving inside the editor (an extended combo and its edit) is no loss.
    if (newFocus && (newFocus == editor || IsChild(editor, newFocus)))
        return;
    CommitOrKeep(reinterpret_cast<UINT_PTR>(newFocus));
}

void LListEditHandler::OnEditorCommand(WPARAM wParam) {
    std::vector<wchar_t> text(kCellTextSize);
    switch (HIWORD(wParam)) {
    case CBN_SELCHANGE: {
        LRESULT index = SendMessageW(m_editor, CB_GETCURSEL, 0, 0);
        if (m_kind == kCellDropDownList) {
            if (SendMessageW(m_editor, CB_GETLBTEXTLEN, index, 0) < kCellTextSize)
                SendMessageW(m_editor, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        } else {
            COMBOBOXEXITEMW item = {};
            item.mask = CBEIF_TEXT;
            item.iItem = index;
            item.pszText = text.data();
            item.cchTextMax = kCellTextSize;
            SendMessageW(m_editor, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        PostMessageW(m_list, WM_COMMAND, MAKEWPARAM(kCellEditorId, kComboSelectedNotification),
                     reinterpret_cast<LPARAM>(m_editor));
        if (m_kind == kCellExtendedCombo)
            SetWindowTextW(InnerEdit(m_editor), text.data());
        else
            SetWindowTextW(m_editor, text.data());
        break;
    }
    case kComboSelectedNotification: {
        LRESULT index = SendMessageW(m_editor, CB_GETCURSEL, 0, 0);
        EditorText(text.data(), kCellTextSize);
        OnComboSelect(m_listId, m_row, m_column, int(index), text.data());
        break;
    }
    case EN_CHANGE:
        if (!m_loadingText && m_kind == kCellEdit) {
            EditorText(text.data(), kCellTextSize);
            OnEditTextChanged(m_listId, m_row, m_column, text.data());
        }
        break;
    default:
        break;
    }
}

void LListEditHandler::FollowCell(const NMLVDISPINFOW* info) {
    if (!m_editor || info->hdr.hwndFrom != m_list || info->hdr.code != UINT(LVN_GETDISPINFOW) ||
        info->item.iItem != m_row || info->item.iSubItem != m_column)
        return;
    RECT cell;
    if (!CellRect(m_row, m_column, &cell))
        return;
    if (cell.left + 2 != m_originX || cell.top - 2 != m_originY)
        PlaceEditor(cell);
}

void LListEditHandler::MoveToNextCell(int column, int row) {
    if (m_columnCount == 0)
        return;
    int step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    int last = m_columnCount - 1;
    // Each pass moves one cell; skipping every column of a row twice means nothing is editable.
    for (int tries = 0; tries < 2 * (m_columnCount + 1); ++tries) {
        column += step;
        if (column < 0) {
            if (row == 0)
                return;
            --row;
            column = last;
        } else if (column > last) {
            if (row >= ListView_GetItemCount(m_list) - 1) {
                if (!HasGridLines(m_list))
                    return;
                row = AppendEmptyRow();
                if (row < 0)
                    return;
            } else {
                ++row;
            }
            column = m_columns[0].column;
        }
        int kind = m_columns[column].kind;
        if (kind == kCellNotEditable || kind == kCellAction)
            continue;
        CloseEditor();
        ListView_EnsureVisible(m_list, row, FALSE);
        BeginEdit(m_list, row, column, false);
        return;
    }
}

INT_PTR HandleListCustomDraw(LWindow* window, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    if (draw->nmcd.hdr.code != UINT(NM_CUSTOMDRAW) ||
        draw->nmcd.hdr.hwndFrom != reinterpret_cast<HWND>(hook->argument))
        return 0;
    LRESULT answer = PaintListRowColors(draw, COLORREF(hook->value));
    SetWindowLongPtrW(window->Handle(), DWLP_MSGRESULT, answer);
    return 1;
}

void LWindow::SetupEditableListColumns(const LListColumn* columns, LListEditHandler* handler,
                                       int listId, const LListEditColumn* columnTable) {
    SetupListColumns(columns, listId);
    handler->SetEditOnDoubleClick(false);
    if (columnTable)
        handler->Attach(this, listId, columnTable);
}
