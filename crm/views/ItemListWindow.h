#pragma once
// What the to-do and event views share: the list of every item of the table at the top and
// the item's fields edited below it on the window itself (no property panel, no related
// lists). An item refers to one account, contact or lead through its Refer to Type and Refer
// to Name lists. The dashboard opens an item through the view's private show message.
// As in the property panels, the window keeps what each control showed when the item was
// loaded and writes a field only when its control reads otherwise, so that a flush of every
// field (Ctrl+N, a menu command, the dashboard, exit) does not undo what another process (the
// web service) changed in the other fields of the same item meanwhile.

#include "crm/views/EntityListWindow.h"
#include "crm/views/LoadedTexts.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/LBackgroundPainter.h"

#include <functional>
#include <string>

// The controls both views place alike.
enum ItemControl {
    kItemKeyFieldId = 3001,
    kItemReferTypeId = 3009,
    kItemReferNameId = 3011,
};

// How a value control is read for its save: a line trimmed of blanks (at most 259
// characters), a multi-line text whole, or the text a list or combo box shows.
enum class FieldRead { kTrimmed, kWhole, kShown };
struct ItemField {
    int controlId;
    FieldRead read;
};

// How an item's table and fields are named, and its detail controls.
struct ItemKind {
    const wchar_t* table;
    const wchar_t* relatedTypeField;
    const wchar_t* relatedIdField;
    int firstDetailId;
    int lastDetailId;
    int listId;
    // The view's show message: WM_APP + 200 + this.
    int showMessage;
    // The key-field guard's balloon on the key field.
    const wchar_t* keyFieldPrompt;
    // The settings section of the list's column widths.
    const wchar_t* listSection;
    // SavePending's order of the field saves.
    const int* saveOrder;
    int saveCount;
    // The value controls read as text.
    const ItemField* fields;
    int fieldCount;
};

class ItemListWindow : public EntityListWindow {
public:
    ItemListWindow(BusinessOptions* options, const ItemKind& kind);
    ~ItemListWindow() override;

    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The window without WS_CLIPCHILDREN, its painter, then the kind's controls.
    void OnInitDialog() override;
    void OnDestroy() override;
    // The field saves in the kind's order, while something is pending.
    bool SavePending() override;
    void UpdateControls() override;
    const wchar_t* ShownId() const override { return m_shownId; }
    bool IsShowingItem() const { return m_shownId[0] != 0; }
    // The private show message: wParam is the item's number. The item is shown even when the
    // filter hides its row; its row is selected when the list has it.
    void ShowItemById(WPARAM number);
    const ItemKind& Kind() const { return m_kind; }

protected:
    int RecordListId() const override { return m_kind.listId; }
    virtual void CreateControls() = 0;
    // One field save; false when it refused.
    virtual bool RunSave(int command) = 0;
    wchar_t* TableFolder(wchar_t* out) const;
    void SetShownId(const wchar_t* id);

    // The key-field guard of the other fields. kShown: write; kNothing: an empty control
    // with no item shown, nothing to write; kRefused: the balloon on the key field is shown.
    enum class Guard { kShown, kNothing, kRefused };
    Guard RequireKeyField(const wchar_t* text);
    // Opens the shown item for a field save. kGone: its file was deleted elsewhere (the
    // detail is cleared and the list refilled); kBusy: it cannot be read (a balloon on the
    // control).
    enum class Open { kOpened, kGone, kBusy };
    Open OpenShownItem(LRecord& item, int controlId);
    // A value control read as its save reads it (the kind's fields); false for an id that is
    // no value control.
    virtual bool ReadField(int controlId, std::wstring& out) const;
    // After loading: every value control's reading becomes what was loaded.
    void RememberShownFields();
    void RememberLoaded(int controlId, const wchar_t* text);
    // A control never loaded counts as having loaded "".
    bool IsLoadedText(int controlId, const wchar_t* text) const;

    // The save of one field of the shown item: under the key-field guard (on the control's
    // text) when guarded, else only while an item is shown; nothing when the text is what was
    // loaded; else WriteField.
    bool SaveField(int controlId, bool guarded, const wchar_t* text,
                   const std::function<void(LRecord&)>& write, int column);
    // Opens the shown item, lets write set its fields and saves it; the text becomes what the
    // control loaded, and the shown item's row shows it in the column (-1 for none).
    bool WriteField(int controlId, const wchar_t* text, const std::function<void(LRecord&)>& write,
                    int column);
    bool SaveStringField(int controlId, bool guarded, const wchar_t* field, const wchar_t* text,
                         int column);
    // A text field saved as its control reads.
    bool SaveReadField(int controlId, bool guarded, const wchar_t* field, int column);
    // Creates the record with the key field set and shows it, with a new selected row at the
    // end of the list; false (a balloon on the key field) when it could not be saved.
    bool CreateItem(const wchar_t* keyField, const wchar_t* name);
    // Sets one cell of the shown item's row (no row: nothing).
    void SetShownRowCell(int column, const wchar_t* text);

    // The Refer to Type and Refer to Name lists. FillReferToNames: every account, contact or
    // lead name of the type in folder order; with selectFirst its first item is chosen.
    void FillReferToNames(int type, bool selectFirst);
    // Saves of the two lists (typeColumn and the next are the row's cells); with no item
    // shown the list's selection is removed and nothing is stored.
    bool SaveReferType(int typeColumn, bool selectFirstName);
    bool SaveReferName(int nameColumn);
    // The owner of the chosen name is written even when the name reads as loaded (after a
    // new type, whose list may be empty).
    bool WriteReferName(int nameColumn);
    // Loading: the type's name and the owner's name in the lists.
    void LoadReferTo(const LRecord& item);

    // Delete (1332): with at least one selected row and the confirmation, every selected
    // item's file goes; then the detail is cleared and the list refilled.
    void DeleteSelectedItems(const wchar_t* yes, const wchar_t* no);
    // ClearDetail's shared part: the shown id, the key field, the refer lists, the loaded
    // texts, pending.
    void ClearItemDetail();
    // New (1331) after the pending edit saved: ClearDetail, no selected row, focus on the key.
    bool StartNewItem();
    // Removes the selection of every row.
    void DeselectAllRows();

    // Layout of a row of the detail grid: labels at 7 units from the left and from the middle,
    // values at a quarter and three quarters of the width (0 for an empty cell).
    void PlaceGridRow(int top, int width, int leftLabel, int leftValue, int rightLabel,
                      int rightValue);
    // The record list's height at the top of a client area of that height.
    int ListHeight(int clientHeight) const;
    // Creates a label and its control in the window.
    void CreateLabel(int id, const wchar_t* text);
    HWND CreateEdit(int id, DWORD extraStyle);

    LBackgroundPainter m_painter;

private:
    void PlaceValue(int id, int x, int top, int width);

    ItemKind m_kind;
    wchar_t m_shownId[kRecordIdSize] = {};
    LoadedTexts m_loaded;
};
