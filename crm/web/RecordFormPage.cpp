#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/RecordFormPage.h"

#include "crm/records/ChoiceLists.h"
#include "crm/records/RecordLookups.h"
#include "crm/web/RecordPageChecks.h"
#include "crm/web/SubmittedText.h"
#include "crm/web/WebAccess.h"
#include "quarn/base/IntText.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/store/LRecordIterator.h"

#include <cwchar>
#include <vector>

void ControlIdText(int controlId, wchar_t* out16) {
    FormatStringW(out16, 16, L"%d", controlId);
}

RecordFormPage::RecordFormPage(WebRequest& request, const RecordPageSpec& spec)
    : LWebletFormPage(request), m_spec(spec) {}

bool RecordFormPage::RequireLogon() {
    if (!LWebletFormPage::RequireLogon()) {
        // The body of a refused request was never read: the connection closes after the
        // answer, so that the body is not taken for the next request.
        if (m_readsOwnBody)
            m_request.keepAliveAfterHandler = false;
        return false;
    }
    if (!ReadRequestBody())
        return false;
    Prepare();
    return true;
}

void RecordFormPage::Prepare() {
    OpenSessionBusiness(m_request, m_business);
    m_business.TableFolder(m_folder, m_spec.table);
    const wchar_t* id = m_request.parameters.Get(L"id", L"");
    m_exists = IsSafeRecordId(id) && m_record.OpenIfExists(id, m_folder);
    m_viewer = IsViewer(m_request);
    SetOkTarget(m_spec.listTarget);
    if (m_spec.setsCancelTarget)
        SetCancelTarget(m_spec.listTarget);
    SetButtonTexts(m_viewer ? L"" : L"Save", L"Cancel");
    if (m_exists) {
        wchar_t name[260];
        GetRecordName(m_record, name);
        SetTitle(name);
    } else {
        SetTitle(m_spec.newTitle);
    }
    const WebNavLink links[] = {{L"main", L"Main", false},
                                {L"logoff", L"Log Off", false},
                                {m_spec.helpPage, L"Help", true}};
    SetNavLinks(links, 3);
    const wchar_t* shown = m_request.parameters.Get(kShownValuesControl, nullptr);
    if (shown) {
        LUtf8Temp text(shown);
        m_shown.ParseForm(text.Text());
        m_hasShown = true;
    }
}

bool RecordFormPage::Save() {
    if (m_viewer)
        return true;
    if (!CheckValues())
        return false;
    if (m_exists)
        JoinOlderFields(m_record);
    else
        m_record.CreateNew(m_folder);
    StoreValues(m_record);
    if (!m_record.Flush()) {
        ShowError(NameControl(), kRecordSaveFailedText);
        return false;
    }
    SaveRelated(m_record);
    return true;
}

void RecordFormPage::Remember(int controlId, const wchar_t* value) {
    wchar_t id[16];
    ControlIdText(controlId, id);
    m_shown.Set(id, value);
}

void RecordFormPage::ShowValue(int controlId, const wchar_t* value) {
    SetValue(controlId, value);
    Remember(controlId, value);
}

void RecordFormPage::ShowSelectText(int controlId, const wchar_t* text) {
    SetSelectText(controlId, text);
    Remember(controlId, text);
}

void RecordFormPage::ShowCheck(int controlId, bool flag) {
    SetCheck(controlId, flag);
    Remember(controlId, flag ? L"1" : L"0");
}

const wchar_t* RecordFormPage::ShownValue(int controlId) const {
    if (!m_hasShown)
        return nullptr;
    wchar_t id[16];
    ControlIdText(controlId, id);
    return m_shown.Get(id, nullptr);
}

void RecordFormPage::GetFieldValue(int controlId, FieldKind kind, LString& out) const {
    switch (kind) {
    case FieldKind::Text:
        out.Assign(GetValue(controlId));
        break;
    case FieldKind::Trimmed:
        GetTrimmedValue(controlId, out);
        break;
    case FieldKind::Check:
        out.Assign(IsChecked(controlId) ? L"1" : L"0");
        break;
    case FieldKind::Select:
        out.Assign(GetSelectText(controlId));
        break;
    case FieldKind::Number: {
        LString text;
        GetTrimmedValue(controlId, text);
        wchar_t number[16];
        FormatStringW(number, 16, L"%d", ParseLeadingInt(text.Text()));
        out.Assign(number);
        break;
    }
    }
}

namespace {

// Line breaks compared as the browser sends them: a text area answers CR LF for every break
// (and its script-read value LF alone), so a stored LF or CR alone is no edit.
bool TextsDiffer(const wchar_t* submitted, const wchar_t* shown) {
    if (wcscmp(submitted, shown) == 0)
        return false;
    LString a, b;
    AsSubmittedText(submitted, true, a);
    AsSubmittedText(shown, true, b);
    return wcscmp(a.Text(), b.Text()) != 0;
}

} // namespace

bool RecordFormPage::ValueDiffers(int controlId) const {
    const wchar_t* shown = ShownValue(controlId);
    return !shown || TextsDiffer(GetValue(controlId), shown);
}

bool RecordFormPage::Changed(int controlId, FieldKind kind) const {
    const wchar_t* shown = ShownValue(controlId);
    if (!m_exists || !shown)
        return true;
    switch (kind) {
    case FieldKind::Check:
        return wcscmp(IsChecked(controlId) ? L"1" : L"0", shown) != 0;
    case FieldKind::Select:
        return _wcsicmp(GetSelectText(controlId), shown) != 0;
    default:
        return TextsDiffer(GetValue(controlId), shown);
    }
}

void RecordFormPage::LoadFields(const FieldBinding* fields, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const FieldBinding& f = fields[i];
        LString value;
        m_record.GetLString(f.field, value);
        switch (f.kind) {
        case FieldKind::Check:
            ShowCheck(f.controlId, m_record.GetBool(f.field));
            break;
        case FieldKind::Select:
            ShowSelectText(f.controlId, value.Text());
            break;
        case FieldKind::Number: {
            wchar_t number[16];
            FormatStringW(number, 16, L"%d", m_record.GetInt(f.field, 0));
            ShowValue(f.controlId, number);
            break;
        }
        default:
            ShowValue(f.controlId, value.Text());
        }
    }
}

void RecordFormPage::StoreFields(LRecord& record, const FieldBinding* fields, size_t count) const {
    for (size_t i = 0; i < count; ++i) {
        if (!Changed(fields[i].controlId, fields[i].kind))
            continue;
        LString value;
        GetFieldValue(fields[i].controlId, fields[i].kind, value);
        record.SetString(fields[i].field, value.Text());
    }
}

void RecordFormPage::WriteNameSelect(int controlId, const wchar_t* label,
                                     const LStringList& names) {
    std::vector<const wchar_t*> options;
    for (size_t i = 0; i < names.Count(); ++i)
        options.push_back(names.Item(i));
    const wchar_t* current = GetSelectText(controlId);
    if (*current && SelectedOptionIndex(GetValue(controlId), options.data(), options.size()) < 0)
        options.push_back(current);
    WriteSelect(controlId, label, options.data(), options.size());
}

void RecordFormPage::WriteChoiceSelect(int controlId, const wchar_t* label,
                                       const ChoiceList& choices) {
    LStringList names;
    FillChoiceList(names, choices);
    WriteNameSelect(controlId, label, names);
}

void RecordFormPage::WriteShownValues() {
    LByteBuffer form;
    m_shown.SerializeForm(form);
    LString text;
    text.AssignUtf8(form.Text());
    WriteHiddenText(kShownValuesControl, text.Text());
}

void RecordFormPage::WriteEditableNames(int controlId, const wchar_t* label,
                                        const LStringList& names) {
    LString choices;
    for (size_t i = 0; i < names.Count(); ++i) {
        if (!names.Item(i)[0])
            continue;
        if (!choices.IsEmpty())
            choices.AppendChar(L';');
        choices.Append(names.Item(i));
    }
    WriteEditableSelect(controlId, label, choices.Text());
}

void RecordFormPage::WriteEditableChoices(int controlId, const wchar_t* label,
                                          const ChoiceList& choices) {
    LStringList names;
    FillChoiceList(names, choices);
    WriteEditableNames(controlId, label, names);
}

void RecordFormPage::WriteRecordId() {
    WriteHiddenText(L"id", m_exists ? m_record.Id() : L"");
}

void RecordFormPage::AddSalesperson(int controlId) {
    LString name;
    GetTrimmedValue(controlId, name);
    if (!name.IsEmpty() && Changed(controlId, FieldKind::Text))
        AddOwnCompanyContact(m_business, name.Text());
}

bool AnotherRecordHasName(const wchar_t* folder, const wchar_t* selfId,
                          void (*nameOf)(const LRecord&, wchar_t*), const wchar_t* name) {
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        if (selfId && _wcsicmp(it.current.Id(), selfId) == 0)
            continue;
        wchar_t other[260];
        nameOf(it.current, other);
        if (wcscmp(other, name) == 0)
            return true;
    }
    return false;
}

bool RecordFormPage::CheckEmailControl(int controlId) {
    const wchar_t* email = GetValue(controlId);
    if (!*email || !Changed(controlId, FieldKind::Text) || IsValidEmailAddressList(email))
        return true;
    ShowError(controlId, L"Please enter a valid Email address.");
    return false;
}

bool RecordFormPage::CheckOptionalNumber(int controlId, const wchar_t* message) {
    LString number;
    GetTrimmedValue(controlId, number);
    if (number.IsEmpty() || !Changed(controlId, FieldKind::Text) || IsAllDigits(number.Text()))
        return true;
    ShowError(controlId, message);
    return false;
}
