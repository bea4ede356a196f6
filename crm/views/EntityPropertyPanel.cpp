#include "crm/views/EntityPropertyPanel.h"

#include "crm/business/BusinessOptions.h"
#include "crm/views/EntityListWindow.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/net/EmailAddress.h"

#include <commctrl.h>

EntityPropertyPanel::EntityPropertyPanel(EntityListWindow* owner, BusinessOptions* options,
                                         const wchar_t* table, int firstDetailId, int lastDetailId)
    : LScrollPage(false, true, false), m_owner(owner), m_options(options), m_table(table),
      m_firstDetailId(firstDetailId), m_lastDetailId(lastDetailId) {
    m_painter.SetHorizontalGradient(kPanelGradientFrom, kPanelGradientTo);
}

EntityPropertyPanel::~EntityPropertyPanel() {
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
}

INT_PTR EntityPropertyPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        int id = LOWORD(wParam);
        UINT code = HIWORD(wParam);
        // A selection change, a combo box's edit change or an edit change.
        if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == EN_CHANGE) &&
            id >= m_firstDetailId && id <= m_lastDetailId && !IsInitialising())
            m_owner->SetPending(true);
    }
    return LScrollPage::WindowProc(message, wParam, lParam);
}

void EntityPropertyPanel::AttachBackground() {
    SetWindowLongPtrW(m_window, GWL_STYLE,
                      GetWindowLongPtrW(m_window, GWL_STYLE) & ~LONG_PTR(WS_CLIPCHILDREN));
    m_painter.Attach(this);
}

void EntityPropertyPanel::SetShownId(const wchar_t* id) {
    CopyStringW(id ? id : L"", m_shownId, kRecordIdSize);
}

wchar_t* EntityPropertyPanel::TableFolder(wchar_t* out) const {
    return m_options->TableFolder(out, m_table);
}

void EntityPropertyPanel::LoadControlText(int id, const wchar_t* text) {
    SetWindowTextW(Item(id), text);
    RememberLoaded(id, text);
}

void EntityPropertyPanel::RememberLoaded(int id, const wchar_t* text) {
    m_loaded.Remember(id, text);
}

bool EntityPropertyPanel::IsLoadedText(int id, const wchar_t* text) const {
    return m_loaded.Matches(id, text);
}

void EntityPropertyPanel::ReadLineText(int id, wchar_t* out) const {
    GetControlTextTrimmed(id, out);
}

void EntityPropertyPanel::ReadWholeText(int id, LString& out) const {
    GetControlTextString(id, &out);
}

void EntityPropertyPanel::ReadComboText(int id, wchar_t* out) const {
    out[0] = 0;
    GetWindowTextW(Item(id), out, int(kRecordIdSize));
}

EntityPropertyPanel::Guard EntityPropertyPanel::RequireKeyField(const wchar_t* text, int keyFieldId,
                                                                const wchar_t* message) {
    if (IsShowingRecord())
        return Guard::kRecordShown;
    if (!text[0])
        return Guard::kNothingToSave;
    ShowBalloonTip(keyFieldId, message, TTI_WARNING, nullptr);
    return Guard::kRefused;
}

EntityPropertyPanel::OpenResult EntityPropertyPanel::OpenShownRecord(LRecord& record,
                                                                     int controlId) {
    wchar_t folder[kRecordIdSize];
    TableFolder(folder);
    if (record.Open(m_shownId, folder))
        return OpenResult::kOpened;
    if (!LRecord::Exists(folder, m_shownId)) {
        m_owner->OnShownRecordGone();
        return OpenResult::kGone;
    }
    ShowBalloonTip(controlId, kRecordInUseText, TTI_WARNING, nullptr);
    return OpenResult::kBusy;
}

bool EntityPropertyPanel::FlushRecord(LRecord& record, int controlId) {
    if (record.Flush())
        return true;
    record.DropChanges();
    ShowBalloonTip(controlId, kRecordInUseText, TTI_WARNING, nullptr);
    return false;
}

bool EntityPropertyPanel::SaveBehindKeyField(const wchar_t* text, int keyFieldId,
                                             const wchar_t* message,
                                             const std::function<bool()>& save) {
    switch (RequireKeyField(text, keyFieldId, message)) {
    case Guard::kNothingToSave:
        return true;
    case Guard::kRefused:
        return false;
    case Guard::kRecordShown:
        break;
    }
    return save();
}

bool EntityPropertyPanel::WriteShownRecord(int controlId,
                                           const std::function<void(LRecord&)>& write) {
    LRecord record;
    switch (OpenShownRecord(record, controlId)) {
    case OpenResult::kGone:
        return true;
    case OpenResult::kBusy:
        return false;
    case OpenResult::kOpened:
        break;
    }
    write(record);
    return FlushRecord(record, controlId);
}

bool EntityPropertyPanel::SaveControl(int controlId, const wchar_t* text,
                                      const std::function<void(LRecord&)>& write) {
    if (IsLoadedText(controlId, text)) {
        m_owner->SetPending(false);
        return true;
    }
    if (!WriteShownRecord(controlId, write))
        return false;
    if (!IsShowingRecord())
        return true; // it was gone
    RememberLoaded(controlId, text);
    m_owner->SetPending(false);
    return true;
}

bool EntityPropertyPanel::SaveString(int controlId, const wchar_t* field, const wchar_t* text) {
    return SaveControl(controlId, text, [&](LRecord& record) { record.SetString(field, text); });
}

bool EntityPropertyPanel::RunFieldSaves(const int* commands, int count) {
    bool all = true;
    for (int i = 0; i < count; ++i) {
        if (RunSaveCommand(commands[i]))
            continue;
        all = false;
        if (!m_owner->IsForcedSave())
            return false;
    }
    return all;
}

PanelGrid::PanelGrid(LWindow& owner, int originX, int originY, int clientWidth)
    : panel(owner), w(clientWidth), margin(owner.DluToPixelsX(7)), quarter(clientWidth / 4),
      columnWidth(quarter - margin > 20 ? quarter - margin : 20),
      labelX{originX + margin, originX + clientWidth / 2 + margin}, valueX{originX + quarter,
                                                                           originX + 3 * quarter},
      lineHeight(owner.DluToPixelsY(10)), editHeight(lineHeight + 4),
      comboHeight(owner.DluToPixelsY(14) * 8), // with the drop-down
      pitch(lineHeight + 10), buttonWidth(owner.DluToPixelsY(20)),
      y(originY + owner.DluToPixelsY(12)), generalTop(y - owner.DluToPixelsY(8)) {}

void PanelGrid::Cell(int side, int label, int value, int height) {
    if (label)
        panel.MoveControl(label, labelX[side], y + 3, columnWidth, lineHeight);
    if (value)
        panel.MoveControl(value, valueX[side], y, columnWidth, height);
}

void PanelGrid::ValueWithButton(int value, int valueHeight, int button) {
    panel.MoveControl(value, valueX[0], y, columnWidth - buttonWidth - 2, valueHeight);
    panel.MoveControl(button, valueX[0] + columnWidth - buttonWidth, y, buttonWidth, editHeight);
}

void EntityPropertyPanel::RefillCombo(int id, void (*list)(const BusinessOptions&, LStringList&),
                                      bool editable) {
    wchar_t text[kRecordIdSize];
    ReadComboText(id, text);
    LStringList names;
    list(*Options(), names);
    ClearComboBox(id);
    FillComboBox(id, names.Items());
    if (editable)
        SetControlText(id, text);
    else
        SelectComboString(id, text);
}

bool EntityPropertyPanel::CheckEmailText(int id, const wchar_t* text) {
    if (!text[0] || IsValidEmailAddressList(text))
        return true;
    ShowBalloonTip(id, L"Please enter a valid Email address.", TTI_WARNING, L"Invalid Email");
    return false;
}
