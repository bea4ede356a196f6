#include "crm/views/ItemListWindow.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/MainWindow.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/views/EntityPropertyPanel.h"
#include "crm/views/ListCellText.h"
#include "quarn/base/LString.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecordIterator.h"

#include <commctrl.h>

ItemListWindow::ItemListWindow(BusinessOptions* options, const ItemKind& kind)
    : EntityListWindow(options), m_kind(kind) {
    m_painter.SetHorizontalGradient(kPanelGradientFrom, kPanelGradientTo);
}

ItemListWindow::~ItemListWindow() = default;

INT_PTR ItemListWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        int id = LOWORD(wParam);
        UINT code = HIWORD(wParam);
        if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == EN_CHANGE) &&
            id >= m_kind.firstDetailId && id <= m_kind.lastDetailId && !IsInitialising())
            SetPending(true);
    } else if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        int id = int(header->idFrom);
        if (header->code == DTN_DATETIMECHANGE && id >= m_kind.firstDetailId &&
            id <= m_kind.lastDetailId && !IsInitialising())
            SetPending(true);
    } else if (message == kChildNotifyBase + UINT(m_kind.showMessage)) {
        ShowItemById(wParam);
        return TRUE;
    }
    return EntityListWindow::WindowProc(message, wParam, lParam);
}

void ItemListWindow::OnInitDialog() {
    EntityListWindow::OnInitDialog();
    SetWindowLongPtrW(m_window, GWL_STYLE,
                      GetWindowLongPtrW(m_window, GWL_STYLE) & ~LONG_PTR(WS_CLIPCHILDREN));
    m_painter.Attach(this);
    CreateControls();
}

void ItemListWindow::OnDestroy() {
    // While the list still exists.
    SaveListColumnWidths(m_kind.listId, m_kind.listSection);
    KillTimer(m_window, kSelectionTimer);
    EntityListWindow::OnDestroy();
}

bool ItemListWindow::SavePending() {
    if (!IsPending())
        return true;
    for (int i = 0; i < m_kind.saveCount; ++i)
        if (!RunSave(m_kind.saveOrder[i]) && !IsForcedSave())
            return false;
    SetPending(false);
    UpdateControls();
    return true;
}

void ItemListWindow::ShowItemById(WPARAM number) {
    // The view that shows it may hold an edit of another item.
    if (!SavePending())
        return;
    wchar_t id[kRecordIdSize];
    FormatStringW(id, int(kRecordIdSize), L"%d", int(number));
    LoadRecord(id);
    int row = FindRowById(m_kind.listId, id);
    DeselectAllRows();
    if (row >= 0) {
        EnsureListRowVisible(m_kind.listId, row);
        SelectListRow(m_kind.listId, row);
    }
    UpdateControls();
}

void ItemListWindow::UpdateControls() {
    int selected = GetSelectedListCount(m_kind.listId);
    MainWindow* main = Main();
    if (main && main->IsInitialised()) {
        EnableMainCommand(kCmdEntityDelete, selected > 0, false);
        // On the bar too: the dashboard greys it there.
        EnableMainCommand(kCmdEntityNew, true, false);
        EnableMainCommand(kCmdImportContacts, false, true);
        EnableMainCommand(kCmdEntityImportCsv, false, true);
        EnableMainCommand(kCmdEntityExportCsv, false, true);
    }
    EnableControlRange(m_kind.firstDetailId, m_kind.lastDetailId, selected < 2);
}

wchar_t* ItemListWindow::TableFolder(wchar_t* out) const {
    return Options()->TableFolder(out, m_kind.table);
}

void ItemListWindow::SetShownId(const wchar_t* id) {
    CopyStringW(id ? id : L"", m_shownId, kRecordIdSize);
}

ItemListWindow::Guard ItemListWindow::RequireKeyField(const wchar_t* text) {
    if (IsShowingItem())
        return Guard::kShown;
    if (!text[0])
        return Guard::kNothing;
    ShowBalloonTip(kItemKeyFieldId, m_kind.keyFieldPrompt, TTI_WARNING, nullptr);
    return Guard::kRefused;
}

ItemListWindow::Open ItemListWindow::OpenShownItem(LRecord& item, int controlId) {
    wchar_t folder[kRecordIdSize];
    TableFolder(folder);
    if (item.Open(m_shownId, folder))
        return Open::kOpened;
    if (!LRecord::Exists(folder, m_shownId)) {
        OnShownRecordGone();
        return Open::kGone;
    }
    ShowBalloonTip(controlId, kRecordInUseText, TTI_WARNING, nullptr);
    return Open::kBusy;
}

bool ItemListWindow::ReadField(int controlId, std::wstring& out) const {
    for (int i = 0; i < m_kind.fieldCount; ++i) {
        if (m_kind.fields[i].controlId != controlId)
            continue;
        if (m_kind.fields[i].read == FieldRead::kWhole) {
            LString whole;
            GetControlTextString(controlId, &whole);
            out = whole.Text();
            return true;
        }
        wchar_t text[kRecordIdSize] = {};
        if (m_kind.fields[i].read == FieldRead::kTrimmed)
            GetControlTextTrimmed(controlId, text);
        else
            GetWindowTextW(Item(controlId), text, int(kRecordIdSize));
        out = text;
        return true;
    }
    return false;
}

void ItemListWindow::RememberShownFields() {
    std::wstring text;
    for (int id = m_kind.firstDetailId; id <= m_kind.lastDetailId; ++id)
        if (ReadField(id, text))
            RememberLoaded(id, text.c_str());
}

void ItemListWindow::RememberLoaded(int controlId, const wchar_t* text) {
    m_loaded.Remember(controlId, text);
}

bool ItemListWindow::IsLoadedText(int controlId, const wchar_t* text) const {
    return m_loaded.Matches(controlId, text);
}

bool ItemListWindow::SaveField(int controlId, bool guarded, const wchar_t* text,
                               const std::function<void(LRecord&)>& write, int column) {
    if (guarded) {
        Guard guard = RequireKeyField(text);
        if (guard != Guard::kShown)
            return guard == Guard::kNothing;
    } else if (!IsShowingItem()) {
        return true;
    }
    if (IsLoadedText(controlId, text)) {
        SetPending(false);
        return true;
    }
    return WriteField(controlId, text, write, column);
}

bool ItemListWindow::WriteField(int controlId, const wchar_t* text,
                                const std::function<void(LRecord&)>& write, int column) {
    LRecord item;
    Open opened = OpenShownItem(item, controlId);
    if (opened != Open::kOpened)
        return opened == Open::kGone;
    write(item);
    if (!item.Flush()) {
        item.DropChanges();
        ShowBalloonTip(controlId, kRecordInUseText, TTI_WARNING, nullptr);
        return false;
    }
    RememberLoaded(controlId, text);
    SetPending(false);
    if (column >= 0)
        SetShownRowCell(column, text);
    return true;
}

bool ItemListWindow::SaveStringField(int controlId, bool guarded, const wchar_t* field,
                                     const wchar_t* text, int column) {
    return SaveField(
        controlId, guarded, text, [&](LRecord& item) { item.SetString(field, text); }, column);
}

bool ItemListWindow::SaveReadField(int controlId, bool guarded, const wchar_t* field, int column) {
    std::wstring text;
    ReadField(controlId, text);
    return SaveStringField(controlId, guarded, field, text.c_str(), column);
}

bool ItemListWindow::CreateItem(const wchar_t* keyField, const wchar_t* name) {
    wchar_t folder[kRecordIdSize];
    LRecord item;
    item.CreateNew(TableFolder(folder));
    item.SetString(keyField, name);
    if (!item.Flush() || !item.Id()[0]) {
        item.DropChanges();
        ShowBalloonTip(kItemKeyFieldId, kRecordInUseText, TTI_WARNING, nullptr);
        return false;
    }
    SetShownId(item.Id());
    RememberLoaded(kItemKeyFieldId, name);
    // A new row of empty cells with the id, selected; the key cell is set by the caller.
    HWND list = Item(m_kind.listId);
    int columns = Header_GetItemCount(ListView_GetHeader(list));
    int row = AddListRow(m_kind.listId, L"", nullptr);
    SetListItemText(m_kind.listId, row, columns - 1, item.Id());
    DeselectAllRows();
    SelectListRow(m_kind.listId, row);
    EnsureListRowVisible(m_kind.listId, row);
    return true;
}

void ItemListWindow::SetShownRowCell(int column, const wchar_t* text) {
    int row = FindRowById(m_kind.listId, m_shownId);
    if (row >= 0)
        SetListItemText(m_kind.listId, row, column, ListCellText(text).c_str());
}

void ItemListWindow::FillReferToNames(int type, bool selectFirst) {
    ClearComboBox(kItemReferNameId);
    const wchar_t* table = nullptr;
    switch (type) {
    case kRelatedAccount:
        table = kAccountsTable;
        break;
    case kRelatedContact:
        table = kContactsTable;
        break;
    case kRelatedLead:
        table = kLeadsTable;
        break;
    default:
        return;
    }
    wchar_t folder[kRecordIdSize];
    Options()->TableFolder(folder, table);
    wchar_t name[kRecordIdSize];
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        if (type == kRelatedAccount)
            it.current.GetString(name, kAccountName, L"");
        else if (type == kRelatedContact)
            GetContactFullName(it.current, name);
        else
            GetLeadFullName(it.current, name);
        AddComboString(kItemReferNameId, name);
    }
    if (selectFirst)
        SetComboSelection(kItemReferNameId, 0);
}

bool ItemListWindow::SaveReferType(int typeColumn, bool selectFirstName) {
    if (!IsShowingItem()) {
        SetComboSelection(kItemReferTypeId, -1);
        return true;
    }
    wchar_t text[kRecordIdSize];
    GetControlText(kItemReferTypeId, text);
    // SavePending runs this save too: an unchanged type keeps the chosen name.
    if (IsLoadedText(kItemReferTypeId, text)) {
        SetPending(false);
        return true;
    }
    int type = ParseRelatedTypeName(text);
    auto write = [&](LRecord& item) { item.SetInt(m_kind.relatedTypeField, type); };
    if (!WriteField(kItemReferTypeId, text, write, -1))
        return false;
    if (!IsShowingItem())
        return true; // it was gone
    SetShownRowCell(typeColumn, GetRelatedTypeName(type));
    FillReferToNames(type, selectFirstName);
    return WriteReferName(typeColumn + 1);
}

bool ItemListWindow::SaveReferName(int nameColumn) {
    if (!IsShowingItem()) {
        SetComboSelection(kItemReferNameId, -1);
        return true;
    }
    wchar_t name[kRecordIdSize];
    GetControlText(kItemReferNameId, name);
    if (IsLoadedText(kItemReferNameId, name)) {
        SetPending(false);
        return true;
    }
    return WriteReferName(nameColumn);
}

bool ItemListWindow::WriteReferName(int nameColumn) {
    wchar_t name[kRecordIdSize];
    GetControlText(kItemReferNameId, name);
    wchar_t ownerId[kRecordIdSize] = {};
    auto write = [&](LRecord& item) {
        if (name[0])
            GetRelatedItemId(*Options(), item.GetInt(m_kind.relatedTypeField, 0), name, ownerId);
        item.SetString(m_kind.relatedIdField, ownerId);
    };
    if (!WriteField(kItemReferNameId, name, write, -1))
        return false;
    SetShownRowCell(nameColumn, ownerId[0] ? name : L"");
    return true;
}

void ItemListWindow::LoadReferTo(const LRecord& item) {
    int type = item.GetInt(m_kind.relatedTypeField, 0);
    SelectComboString(kItemReferTypeId, GetRelatedTypeName(type));
    FillReferToNames(type, false);
    wchar_t ownerId[kRecordIdSize];
    wchar_t name[kRecordIdSize];
    item.GetString(ownerId, m_kind.relatedIdField, L"");
    GetRelatedItemName(*Options(), type, ownerId, name);
    if (name[0])
        SelectComboString(kItemReferNameId, name);
    else
        SetComboSelection(kItemReferNameId, -1);
}

void ItemListWindow::DeleteSelectedItems(const wchar_t* yes, const wchar_t* no) {
    FocusControl(m_kind.listId);
    if (GetSelectedListCount(m_kind.listId) == 0)
        return;
    if (!ConfirmDelete(yes, no))
        return;
    wchar_t folder[kRecordIdSize];
    TableFolder(folder);
    HWND list = Item(m_kind.listId);
    wchar_t id[kRecordIdSize];
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
        ReadRowId(m_kind.listId, row, id);
        if (IsSafeRecordId(id))
            LRecord::Delete(folder, id);
    }
    ClearDetail();
    FillList();
    UpdateControls();
}

void ItemListWindow::ClearItemDetail() {
    SetShownId(L"");
    SetControlText(kItemKeyFieldId, L"");
    SetComboSelection(kItemReferTypeId, -1);
    SetComboSelection(kItemReferNameId, -1);
    m_loaded.Clear();
    SetPending(false);
}

bool ItemListWindow::StartNewItem() {
    if (!SavePending())
        return false;
    ClearDetail();
    DeselectAllRows();
    FocusControl(kItemKeyFieldId);
    UpdateControls();
    return true;
}

void ItemListWindow::DeselectAllRows() {
    ListView_SetItemState(Item(m_kind.listId), -1, 0, LVIS_SELECTED);
}

int ItemListWindow::ListHeight(int clientHeight) const {
    int height = clientHeight - DluToPixelsY(12 * 2) - DluToPixelsY(8 * 10) - 37;
    return height > 40 ? height : 40;
}

void ItemListWindow::PlaceValue(int id, int x, int top, int width) {
    wchar_t className[32] = {};
    GetClassNameW(Item(id), className, 32);
    int height = DluToPixelsY(10) + 4;
    if (_wcsicmp(className, WC_COMBOBOXW) == 0)
        height = DluToPixelsY(14 * 8); // the drop-down's list below the 14-unit box
    else if (_wcsicmp(className, L"Static") == 0)
        height = DluToPixelsY(10);
    MoveControl(id, x, top, width, height);
}

void ItemListWindow::PlaceGridRow(int top, int width, int leftLabel, int leftValue, int rightLabel,
                                  int rightValue) {
    int margin = DluToPixelsX(7);
    int cell = width / 4 - margin;
    int labelTop = top + 3;
    if (leftLabel)
        MoveControl(leftLabel, margin, labelTop, cell, DluToPixelsY(10));
    if (leftValue)
        PlaceValue(leftValue, width / 4, top, cell);
    if (rightLabel)
        MoveControl(rightLabel, width / 2 + margin, labelTop, cell, DluToPixelsY(10));
    if (rightValue)
        PlaceValue(rightValue, width * 3 / 4, top, cell);
}

void ItemListWindow::CreateLabel(int id, const wchar_t* text) {
    CreateStatic(id, text);
}

HWND ItemListWindow::CreateEdit(int id, DWORD extraStyle) {
    return CreateChildControl(id, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | extraStyle,
                              WS_EX_CLIENTEDGE);
}
