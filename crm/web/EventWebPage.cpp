#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/EventWebPage.h"

#include "crm/records/ChoiceLists.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/web/RecordPageChecks.h"
#include "crm/web/ReferToControls.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/NumberText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"

#include <cwchar>

namespace {

const RecordPageSpec kSpec = {kCalendarNotesTable, L"main?type=5", true, L"Add New Event",
                              L"help/eventweb.html"};

const FieldBinding kFields[] = {
    {101, kCalendarNoteName, FieldKind::Trimmed},
    {103, kCalendarNoteAssignedTo, FieldKind::Text},
    {110, kCalendarNoteDescription, FieldKind::Text},
    {104, kCalendarNoteStatus, FieldKind::Select},
    {102, kCalendarNoteType, FieldKind::Select},
};

const WebTooltip kTooltips[] = {
    {108, L"Input a start date time in YYYY-MM-DD HH:MM:SS format. Example: 2010-12-12 12:59:36"},
    {109, L"Input a number of minutes when you want to be reminded. Example: 10"},
};

} // namespace

EventWebPage::EventWebPage(WebRequest& request) : RelatedItemsWebPage(request, kSpec) {
    SetTooltips(kTooltips, 2);
    AddReferToScript(*this);
}

void EventWebPage::GetRecordName(const LRecord& record, wchar_t* out) {
    record.GetString(out, kCalendarNoteName, L"");
}

void EventWebPage::LoadValues() {
    if (!m_exists) {
        SetValue(107, kDefaultDuration);
        return;
    }
    LoadFields(kFields, sizeof kFields / sizeof kFields[0]);
    LoadReferTo(*this, m_record, kCalendarNoteRelatedToType, kCalendarNoteRelatedToID);
    wchar_t text[260];
    ShowValue(107, m_record.GetString(text, kCalendarNoteDuration, kDefaultDuration));
    // Stored with seconds; the page shows and checks the minutes.
    m_record.GetString(text, kCalendarNoteDateTimeStart, L"");
    text[16] = 0;
    ShowValue(108, text);
    int reminder = m_record.GetInt(kCalendarNoteReminder, 0);
    text[0] = 0;
    if (reminder > 0)
        FormatStringW(text, 260, L"%d", reminder);
    ShowValue(109, text);
}

void EventWebPage::WriteBody() {
    IncludeScriptFile(L"combobox.js");
    IncludeScriptFile(L"datetimepicker_css.js");
    WriteRecordId();
    WriteTextBox(101, L"Topic:");
    LStringList names;
    ListOwnCompanyContactNames(m_business, names);
    WriteEditableNames(103, L"Owner:", names);
    WriteTextArea(110, L"Description:", 3);
    WriteChoiceSelect(104, L"Status:", kEventStatuses);
    WriteChoiceSelect(102, L"Type:", kEventTypes);
    WriteReferToSelects(*this);
    WriteTextBox(107, L"Duration (HH:MM):");
    BeginControlRow(0, false, 108);
    m_request.Printf(L"<label for=%d>%H</label></td><td><input id=%d name=%d type=text "
                     L"value='%H' maxlength=18 size=18 title='%H'><button type=button "
                     L"onclick=\"NewCssCal('108','yyyyMMdd')\">...</button>",
                     108, L"Start(YYYY-MM-DD HH:MM):", 108, 108, GetValue(108), Tooltip(108));
    EndControlRow();
    WriteTextBox(109, L"Reminder Time(Minutes):");
    WriteUploadId();
    WriteShownValues();
}

bool EventWebPage::CheckValues() {
    LString name, duration, start;
    GetTrimmedValue(101, name);
    GetTrimmedValue(107, duration);
    GetTrimmedValue(108, start);
    if (name.IsEmpty()) {
        ShowError(101, L"Please enter an event name.");
        return false;
    }
    if (Changed(107, FieldKind::Text) && !IsValidTimeText(duration.Text())) {
        ShowError(107, L"Please make sure duration is in HH:MM format.");
        return false;
    }
    if (Changed(108, FieldKind::Text) && !IsValidStartText(start.Text())) {
        ShowError(108, L"Please make sure start date time is in YYYY-MM-DD HH:MM format and is "
                       L"a valid date and time.");
        return false;
    }
    if (Changed(109, FieldKind::Text) && !IsReminderNumber(m_business, GetValue(109))) {
        ShowError(109, L"The reminder time must be a positive number.");
        return false;
    }
    return true;
}

void EventWebPage::StoreValues(LRecord& record) {
    StoreFields(record, kFields, sizeof kFields / sizeof kFields[0]);
    AddSalesperson(103);
    StoreReferTo(*this, record, kCalendarNoteRelatedToType, kCalendarNoteRelatedToID);
    wchar_t text[260];
    if (Changed(107, FieldKind::Text)) {
        CopyStringW(GetValue(107), text, 260);
        TrimSpaces(text);
        NormalizeDurationText(text, 260);
        record.SetString(kCalendarNoteDuration, text);
    }
    if (Changed(108, FieldKind::Text)) {
        CopyStringW(GetValue(108), text, 240);
        TrimSpaces(text);
        wcscat(text, L":00");
        record.SetString(kCalendarNoteDateTimeStart, text);
    }
    if (Changed(109, FieldKind::Text)) {
        int minutes = ParseReminderMinutes(m_business, GetValue(109));
        record.SetInt(kCalendarNoteReminder, minutes);
        record.SetInt(kCalendarNoteReminderDisplay, minutes);
    }
}

void HandleEventProp(WebRequest& request) {
    EventWebPage page(request);
    page.Process();
}
