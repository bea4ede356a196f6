#pragma once
// The scrollable page of a record's detail controls beside its list window. There is no Save
// button: each control is saved when it is left (edit and combo boxes on losing the focus,
// drop-down lists on a new selection, check boxes on their click). The panel keeps the text it
// loaded into each control and writes a field only when the control's text differs from it,
// so that tabbing through a panel that shows older values does not undo edits another
// process (the web service) made to other fields of the same record meanwhile.

#include "crm/views/LoadedTexts.h"
#include "quarn/base/LString.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/LBackgroundPainter.h"
#include "quarn/ui/pages/LScrollPage.h"

#include <functional>

class BusinessOptions;
class LStringList;
class EntityListWindow;

// The panels' background: a left-to-right gradient.
constexpr COLORREF kPanelGradientFrom = RGB(188, 212, 214);
constexpr COLORREF kPanelGradientTo = RGB(224, 211, 180);

constexpr wchar_t kRecordInUseText[] =
    L"The record could not be saved because it is in use. Please try again.";

// The two-column grid the panels lay their controls out in: a label and its value on each
// side of a row, rows pitch apart from y on.
struct PanelGrid {
    PanelGrid(LWindow& panel, int originX, int originY, int clientWidth);
    // Moves the label and the value (0 for none) of one side into the row at y.
    void Cell(int side, int label, int value, int height);
    // The left value narrowed for the small button beside it.
    void ValueWithButton(int value, int valueHeight, int button);

    LWindow& panel;
    int w, margin, quarter, columnWidth, labelX[2], valueX[2];
    int lineHeight, editHeight, comboHeight, pitch, buttonWidth;
    int y, generalTop;
};

class EntityPropertyPanel : public LScrollPage {
public:
    // Change notifications of the controls firstDetailId to lastDetailId mark the owner
    // pending; table is the kind's table.
    EntityPropertyPanel(EntityListWindow* owner, BusinessOptions* options, const wchar_t* table,
                        int firstDetailId, int lastDetailId);
    ~EntityPropertyPanel() override;

    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    EntityListWindow* Owner() const { return m_owner; }
    BusinessOptions* Options() const { return m_options; }
    const wchar_t* ShownId() const { return m_shownId; }
    void SetShownId(const wchar_t* id);
    bool IsShowingRecord() const { return m_shownId[0] != 0; }
    // The kind's table folder of the active business into out (260).
    wchar_t* TableFolder(wchar_t* out) const;

    // Loading: the control shows the text, which is kept as what was loaded into it.
    void LoadControlText(int id, const wchar_t* text);
    void RememberLoaded(int id, const wchar_t* text);
    bool IsLoadedText(int id, const wchar_t* text) const;
    void ForgetLoadedTexts() { m_loaded.Clear(); }

    // Reading a control for its save: single-line edits trimmed of blanks and at most 259
    // characters, multi-line edits whole, combo boxes as shown (at most 259).
    void ReadLineText(int id, wchar_t* out) const;
    void ReadWholeText(int id, LString& out) const;
    void ReadComboText(int id, wchar_t* out) const;

    // The key-field guard of every field but the key field.
    enum class Guard { kRecordShown, kNothingToSave, kRefused };
    // With no record shown an empty control saves nothing and a filled one gets the balloon
    // on the key field.
    Guard RequireKeyField(const wchar_t* text, int keyFieldId, const wchar_t* message);

    enum class OpenResult { kOpened, kGone, kBusy };
    // Opens the shown record. kGone: its file was deleted elsewhere and the owner has cleared
    // the detail and refilled its list. kBusy: the record could not be read within the store's
    // budget and the balloon is shown on the control.
    OpenResult OpenShownRecord(LRecord& record, int controlId);
    // Saves a record a field was set in; false (with the balloon on the control, and the
    // changes dropped so that nothing is written behind the user's back) when it failed.
    bool FlushRecord(LRecord& record, int controlId);

    // Runs save when a record is shown; with none an empty text saves nothing (true) and a
    // filled one gets the key field's balloon (false).
    bool SaveBehindKeyField(const wchar_t* text, int keyFieldId, const wchar_t* message,
                            const std::function<bool()>& save);
    // Opens the shown record, lets write set its fields and saves it; true also when the
    // record was gone (the owner then shows none).
    bool WriteShownRecord(int controlId, const std::function<void(LRecord&)>& write);

    // The whole save of one control of the shown record: nothing when the text is what was
    // loaded; else open, write, save. True when the field is saved or there was nothing to
    // save; the loaded text then becomes the text and the owner's pending flag is cleared.
    bool SaveControl(int controlId, const wchar_t* text,
                     const std::function<void(LRecord&)>& write);
    bool SaveString(int controlId, const wchar_t* field, const wchar_t* text);

    // Runs the save commands in order and stops at the first refused (unless the owner saves
    // without asking, when every valid field is saved); true when all saved.
    bool RunFieldSaves(const int* commands, int count);
    // One save command; false when it refused.
    virtual bool RunSaveCommand(int command) = 0;

    // What the owning list window asks of every kind's panel.
    virtual bool SaveAll() = 0;
    virtual void ClearControls() = 0;
    virtual void RefillSalespeople() = 0;
    virtual void UpdatePanelControls(bool enable) = 0;

protected:
    // The gradient behind the controls. The page is painted under its controls too (no
    // WS_CLIPCHILDREN): a group box leaves its inside to its parent, and a page that skipped
    // the group boxes' area kept stale pixels there after a scroll or a resize.
    void AttachBackground();
    // Refills a combo box from the lists of the active business, keeping its text (an
    // editable one) or the item of that text.
    void RefillCombo(int id, void (*list)(const BusinessOptions&, LStringList&), bool editable);
    // False, with the balloon on the control, when the text is not empty and not a valid list
    // of e-mail addresses.
    bool CheckEmailText(int id, const wchar_t* text);

    LBackgroundPainter m_painter;

private:
    EntityListWindow* m_owner;
    BusinessOptions* m_options;
    const wchar_t* m_table;
    int m_firstDetailId;
    int m_lastDetailId;
    wchar_t m_shownId[kRecordIdSize] = {};
    LoadedTexts m_loaded;
};
