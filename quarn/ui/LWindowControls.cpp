// The small control operations of the window base: creating child controls, texts, states,
// placement in dialog units, combo boxes and the list-view wrappers.

#include "quarn/base/LString.h"
#include "quarn/base/WideText.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/LThemeApi.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/TextDrawing.h"

#include <stdint.h>
#include <wchar.h>

namespace {

bool IsOddAddress(const void* p) {
    return (reinterpret_cast<uintptr_t>(p) & 1) != 0;
}

// Copies a text at an odd address into an aligned buffer of 260 characters.
const wchar_t* AlignedText(const wchar_t* text, wchar_t* buffer) {
    if (!text || !IsOddAddress(text))
        return text;
    size_t i = 0;
    for (; i < 259 && text[i]; ++i)
        memcpy(&buffer[i], &text[i], sizeof(wchar_t));
    buffer[i] = 0;
    return buffer;
}

} // namespace

void LWindow::EnableMenuItem(UINT commandId, bool enable) {
    HMENU menu = GetMenu(m_window);
    if (menu)
        ::EnableMenuItem(menu, commandId, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

int LWindow::DluToPixelsX(int dlu) const {
    RECT rect = {0, 0, dlu, 0};
    MapDialogRect(m_window, &rect);
    return rect.right;
}

int LWindow::DluToPixelsY(int dlu) const {
    RECT rect = {0, 0, 0, dlu};
    MapDialogRect(m_window, &rect);
    return rect.bottom;
}

void LWindow::EnableControl(int id, bool enable) {
    HWND control = Item(id);
    // The controls are brought up to date after every command and message: most are already
    // in the state asked for, and under Wine each change costs requests to the window server.
    if (!control || (IsWindowEnabled(control) != FALSE) == enable)
        return;
    if (!enable && GetFocus() == control)
        SendMessageW(m_window, WM_NEXTDLGCTL, 0, FALSE);
    EnableWindow(control, enable);
}

void LWindow::EnableControlRange(int first, int last, bool enable) {
    for (int id = first; id <= last; ++id)
        EnableControl(id, enable);
}

void LWindow::EnableControlList(const int* ids, bool enable) {
    for (; *ids; ++ids)
        EnableControl(*ids, enable);
}

void LWindow::FocusControl(int id) {
    HWND control = Item(id);
    if (control)
        SendMessageW(m_window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

static int StandardButtonWidth(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (!button)
        return 0;
    RECT units = {0, 0, 50, 0};
    MapDialogRect(dialog, &units);
    int width = GetDlgItemTextWidth(dialog, id);
    RECT padding = {0, 0, 20, 0};
    MapDialogRect(dialog, &padding);
    if (width + padding.right <= units.right)
        return 50;
    return 80;
}

int LWindow::GetOkButtonWidth() const {
    return StandardButtonWidth(m_window, IDOK);
}

int LWindow::GetCancelButtonWidth() const {
    return StandardButtonWidth(m_window, IDCANCEL);
}

void LWindow::LayoutDialogButtons(int clientWidth, int clientHeight) {
    const int height = DluToPixelsY(14);
    const int top = clientHeight - DluToPixelsY(7) - height;
    int right = clientWidth - DluToPixelsX(7);
    const struct {
        int id;
        int widthDlu;
    } buttons[] = {{IDHELP, 50}, {IDCANCEL, GetCancelButtonWidth()}, {IDOK, GetOkButtonWidth()}};
    for (const auto& button : buttons) {
        if (!Item(button.id))
            continue;
        int width = DluToPixelsX(button.widthDlu);
        MoveControl(button.id, right - width, top, width, height);
        right -= width + DluToPixelsX(4);
    }
}

HWND LWindow::CreateChildControl(int id, const wchar_t* className, const wchar_t* text, DWORD style,
                                 DWORD exStyle) {
    HWND control = CreateWindowExW(exStyle, className, text ? text : L"", style, 0, 0, 0, 0,
                                   m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (control)
        SendMessageW(control, WM_SETFONT, SendMessageW(m_window, WM_GETFONT, 0, 0), TRUE);
    return control;
}

HWND LWindow::CreateButton(int id, const wchar_t* text, const LButtonArgs& args) {
    HWND button = CreateChildControl(id, L"Button", text, args.style, 0);
    if (button && args.shield)
        SendMessageW(button, BCM_SETSHIELD, 0, TRUE);
    return button;
}

HWND LWindow::CreateStatic(int id, const wchar_t* text) {
    return CreateChildControl(id, L"Static", text, WS_CHILD | WS_VISIBLE, 0);
}

HWND LWindow::CreateMultilineEdit(int id) {
    return CreateChildControl(id, L"Edit", L"", 0x50211004, WS_EX_CLIENTEDGE);
}

HWND LWindow::CreateDropDownList(int id) {
    return CreateChildControl(id, L"ComboBox", L"", 0x50210003, 0);
}

HWND LWindow::CreateDropDownCombo(int id) {
    return CreateChildControl(id, L"ComboBox", L"", 0x50210042, 0);
}

HWND LWindow::CreateTabControl(int id) {
    SetWindowLongW(m_window, GWL_STYLE, GetWindowLongW(m_window, GWL_STYLE) & ~WS_CLIPCHILDREN);
    return CreateChildControl(id, L"SysTabControl32", L"", 0x54010000, 0);
}

void CreateOkCancelButtons(LWindow* dialog, const wchar_t* caption) {
    LButtonArgs ok;
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    dialog->CreateButton(IDOK, caption, ok);
    LButtonArgs cancel;
    cancel.style = 0x50010300;
    dialog->CreateButton(IDCANCEL, L"Cancel", cancel);
}

void CreateDefaultOkCancelButtons(LWindow* dialog) {
    CreateOkCancelButtons(dialog, L"OK");
}

void LWindow::CheckButton(int id, bool checked) {
    SendToItem(id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool LWindow::IsButtonChecked(int id) const {
    return SendToItem(id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int LWindow::GetControlText(int id, wchar_t* out) const {
    wchar_t buffer[260];
    wchar_t* text = IsOddAddress(out) ? buffer : out;
    text[0] = 0;
    int length = static_cast<int>(SendToItem(id, WM_GETTEXT, 260, reinterpret_cast<LPARAM>(text)));
    if (text != out)
        memcpy(out, buffer, (length + 1) * sizeof(wchar_t));
    return length;
}

void LWindow::GetControlTextString(int id, LString* out) const {
    HWND control = Item(id);
    int length = control ? GetWindowTextLengthW(control) : 0;
    out->Clear();
    if (length <= 0)
        return;
    wchar_t* text = new wchar_t[length + 1];
    int got = GetWindowTextW(control, text, length + 1);
    out->Assign(text, static_cast<size_t>(got));
    delete[] text;
}

int LWindow::GetControlTextTrimmed(int id, wchar_t* out) const {
    GetControlText(id, out);
    return static_cast<int>(TrimSpaces(out));
}

void LWindow::SetControlText(int id, const wchar_t* text) {
    if (!text || !IsOddAddress(text)) {
        SendToItem(id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L""));
        return;
    }
    size_t length = 0;
    for (wchar_t c; memcpy(&c, text + length, sizeof c), c; ++length) {
    }
    wchar_t* copy = new wchar_t[length + 1];
    memcpy(copy, text, (length + 1) * sizeof(wchar_t));
    SendToItem(id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy));
    delete[] copy;
}

void LWindow::SetControlTextBounded(int id, const wchar_t* text) {
    wchar_t buffer[260];
    const wchar_t* aligned = AlignedText(text ? text : L"", buffer);
    if (aligned == text && wcslen(text) > 259) {
        wmemcpy(buffer, text, 259);
        buffer[259] = 0;
        aligned = buffer;
    }
    SendToItem(id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(aligned));
}

void LWindow::SetCaption(const wchar_t* text, HWND window) {
    wchar_t buffer[260];
    SetWindowTextW(window, AlignedText(text ? text : L"", buffer));
}

void LWindow::SetItemTextFromString(const LString* text, HWND window, int id) {
    SetDlgItemTextW(window, id, text ? text->Text() : L"");
}

void LWindow::MoveControl(int id, int x, int y, int width, int height) {
    HWND control = Item(id);
    if (!control)
        return;
    if (!IsWindowsVistaOrLater() && height < 96) {
        wchar_t className[32];
        // Before Vista a combo box's height includes its list, which must be able to drop down.
        if (GetClassNameW(control, className, 32) && _wcsicmp(className, L"ComboBox") == 0)
            height = 96;
    }
    MoveChildWindow(control, x, y, width, height, SWP_NOCOPYBITS);
}

void LWindow::MoveControlDlu(int x, int id, int y, int width, int height) {
    RECT rect = {x, y, x + width, y + height};
    MapDialogRect(m_window, &rect);
    HWND control = Item(id);
    if (control)
        MoveChildWindow(control, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top);
}

bool LWindow::GetControlRect(int id, int* x, int* y, int* width, int* height) const {
    HWND control = Item(id);
    RECT rect;
    if (!control || !GetWindowRect(control, &rect))
        return false;
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
    *x = rect.left;
    *y = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return true;
}

void LWindow::ShowPopupMenuAtCursor(HMENU popup) {
    POINT cursor;
    GetCursorPos(&cursor);
    SetForegroundWindow(m_window);
    TrackPopupMenu(popup, TPM_LEFTBUTTON, cursor.x, cursor.y, 0, m_window, nullptr);
}

void LWindow::FillComboBox(int id, const wchar_t* const* texts) {
    for (; *texts; ++texts)
        AddComboString(id, *texts);
}

void LWindow::ClearComboBox(int id) {
    SendToItem(id, CB_RESETCONTENT, 0, 0);
}

void LWindow::SetComboSelection(int id, int index) {
    SendToItem(id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void LWindow::SelectComboString(int id, const wchar_t* text) {
    wchar_t buffer[260];
    LRESULT index = SendToItem(id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(AlignedText(text, buffer)));
    SetComboSelection(id, index == CB_ERR ? 0 : static_cast<int>(index));
}

namespace {

void AddAlignedComboString(HWND combo, const wchar_t* text) {
    wchar_t buffer[260];
    if (combo)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AlignedText(text, buffer)));
}

} // namespace

void AddComboString(const wchar_t* text, HWND window, int id) {
    AddAlignedComboString(GetDlgItem(window, id), text);
}

void LWindow::AddComboString(int id, const wchar_t* text) {
    AddAlignedComboString(Item(id), text);
}

void ApplyListTheme(HWND list) {
    ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                                        LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    SetExplorerTheme(list);
}

void LWindow::ClearList(int id) {
    ListView_DeleteAllItems(Item(id));
}

void LWindow::SetListItemText(int id, int row, int column, const wchar_t* text) {
    ListView_SetItemText(Item(id), row, column, const_cast<wchar_t*>(text ? text : L""));
}

int LWindow::GetListItemText(int id, int row, int column, wchar_t* out) const {
    out[0] = 0;
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = out;
    item.cchTextMax = 260;
    return static_cast<int>(
        SendMessageW(Item(id), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
}

int LWindow::GetListItemCount(int id) const {
    return ListView_GetItemCount(Item(id));
}

int LWindow::GetSelectedListRow(int id) const {
    return ListView_GetNextItem(Item(id), -1, LVNI_SELECTED);
}

int LWindow::GetSelectedListCount(int id) const {
    return static_cast<int>(ListView_GetSelectedCount(Item(id)));
}

void LWindow::EnsureListRowVisible(int id, int row) {
    ListView_EnsureVisible(Item(id), row, FALSE);
}

void LWindow::SetListBackColor(int id, COLORREF color) {
    ListView_SetBkColor(Item(id), color);
    ListView_SetTextBkColor(Item(id), color);
}

void LWindow::SetListColumnOrder(int id, int count, const int* order) {
    ListView_SetColumnOrderArray(Item(id), count, const_cast<int*>(order));
}

void SetDlgItemHidden(bool hidden, HWND window, int id) {
    ShowWindow(GetDlgItem(window, id), hidden ? SW_HIDE : SW_SHOW);
}

void SetDlgItemVisible(HWND window, int id, bool visible) {
    SetDlgItemHidden(!visible, window, id);
}

bool IsListItemSelected(HWND window, int listId, int row) {
    return ListView_GetItemState(GetDlgItem(window, listId), row, LVIS_SELECTED) != 0;
}

void DeleteListItem(HWND window, int listId, int row) {
    ListView_DeleteItem(GetDlgItem(window, listId), row);
}

int GetSpinPosition(HWND window, int id) {
    return static_cast<int>(SendDlgItemMessageW(window, id, UDM_GETPOS32, 0, 0));
}

bool InitDateControls() {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_DATE_CLASSES};
    return InitCommonControlsEx(&init) != FALSE;
}

void SendCommandToWindow(HWND window, int id) {
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void ShowDialogItemRange(int first, HWND dialog, int last, bool hide) {
    for (int id = first; id <= last; ++id) {
        HWND control = GetDlgItem(dialog, id);
        if (control)
            ShowWindow(control, hide ? SW_HIDE : SW_SHOW);
    }
}

void SetDlgItemFont(HWND dialog, int id, HFONT font) {
    SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void SetDlgItemBitmap(HWND dialog, int id, int bitmapResource) {
    auto bitmap = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr),
                                                  MAKEINTRESOURCEW(bitmapResource), IMAGE_BITMAP, 0,
                                                  0, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT));
    HWND control = GetDlgItem(dialog, id);
    auto old = reinterpret_cast<HBITMAP>(
        SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (old && old != bitmap)
        DeleteObject(old);
    // A static control with visual styles may keep a copy of its own.
    if (bitmap &&
        reinterpret_cast<HBITMAP>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0)) != bitmap)
        DeleteObject(bitmap);
}

void SetWindowIcons(HWND window, int iconResource) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    auto big = LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON, 32, 32, LR_SHARED);
    auto small =
        LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON, 16, 16, LR_SHARED);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void RemoveContextHelpStyle(HWND window) {
    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_CONTEXTHELP);
}

bool GetDlgItemPosition(HWND dialog, int id, POINT* position) {
    RECT rect;
    HWND control = GetDlgItem(dialog, id);
    if (!control || !GetWindowRect(control, &rect))
        return false;
    position->x = rect.left;
    position->y = rect.top;
    ScreenToClient(dialog, position);
    return true;
}

int GetDlgItemWidth(HWND dialog, int id) {
    RECT rect = {};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    return rect.right - rect.left;
}

void SetDlgItemHeight(HWND dialog, int id, int height) {
    POINT position;
    if (GetDlgItemPosition(dialog, id, &position))
        MoveChildWindow(GetDlgItem(dialog, id), position.x, position.y, GetDlgItemWidth(dialog, id),
                        height);
}

UINT OffScreenMoveFlags(HWND window) {
    // Under Wine every repainting move of a child also erases its parent, which lists and
    // updates all the parent's children: a layout of a hidden panel cost a dozen requests to
    // the window server per control.
    return IsWindowVisible(window) ? 0 : SWP_NOREDRAW | SWP_DEFERERASE;
}

void MoveChildWindow(HWND window, int x, int y, int width, int height, UINT flags) {
    SetWindowPos(window, nullptr, x, y, width, height,
                 flags | OffScreenMoveFlags(window) | SWP_NOZORDER | SWP_NOACTIVATE);
}

void GetDlgItemFontMetrics(HWND dialog, int id, int* ascent, int* descent) {
    *ascent = 0;
    *descent = 0;
    HWND control = GetDlgItem(dialog, id);
    auto font =
        control ? reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)) : nullptr;
    if (!font)
        return;
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics;
    if (GetTextMetricsW(dc, &metrics)) {
        *ascent = metrics.tmAscent;
        *descent = metrics.tmDescent;
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
}
