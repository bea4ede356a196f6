#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/TodoWebPage.h"

#include "crm/records/ChoiceLists.h"
#include "crm/records/RecordFields.h"
#include "crm/web/RecordPageChecks.h"
#include "crm/web/ReferToControls.h"

namespace {

const RecordPageSpec kSpec = {kTodosTable, L"main?type=4", true, L"Add New To-Do",
                              L"help/todoweb.html"};

const FieldBinding kFields[] = {
    {101, kTodoName, FieldKind::Trimmed},
    {103, kTodoStatus, FieldKind::Select},
    {104, kTodoPriority, FieldKind::Number},
    {102, kTodoDescription, FieldKind::Text},
};

} // namespace

TodoWebPage::TodoWebPage(WebRequest& request) : RecordFormPage(request, kSpec) {
    AddReferToScript(*this);
}

void TodoWebPage::GetRecordName(const LRecord& record, wchar_t* out) {
    record.GetString(out, kTodoName, L"");
}

void TodoWebPage::LoadValues() {
    if (!m_exists)
        return;
    LoadFields(kFields, sizeof kFields / sizeof kFields[0]);
    LoadReferTo(*this, m_record, kTodoRelatedToType, kTodoRelatedToID);
}

void TodoWebPage::WriteBody() {
    WriteRecordId();
    WriteTextBox(101, L"Task:");
    WriteChoiceSelect(103, L"Status:", kTodoStatuses);
    WriteTextBox(104, L"Priority:");
    WriteReferToSelects(*this);
    WriteTextArea(102, L"Description:", 2);
    WriteShownValues();
}

bool TodoWebPage::CheckValues() {
    LString name, priority;
    GetTrimmedValue(101, name);
    GetTrimmedValue(104, priority);
    if (name.IsEmpty()) {
        ShowError(101, L"Please enter a to-do name.");
        return false;
    }
    if (!IsAllDigits(priority.Text())) {
        ShowError(104, L"Priority should be numerical.");
        return false;
    }
    return true;
}

void TodoWebPage::StoreValues(LRecord& record) {
    StoreFields(record, kFields, sizeof kFields / sizeof kFields[0]);
    StoreReferTo(*this, record, kTodoRelatedToType, kTodoRelatedToID);
}

void HandleTodoProp(WebRequest& request) {
    TodoWebPage page(request);
    page.Process();
}
