#include "crm/views/EntityPropertyPanel.h"

#include "crm/business/BusinessOptions.h"
#include "crm/views/EntityListWindow.h"
#include "quarn/base/TextConvert.h"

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
    m_loaded[id] = text ? text : L"";
}

bool EntityPropertyPanel::IsLoadedText(int id, const wchar_t* text) const {
    auto found = m_loaded.find(id);
    const wchar_t* loaded = found == m_loaded.end() ? L"" : found->second.c_str();
    return wcscmp(loaded, text) == 0;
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
