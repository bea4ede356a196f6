#include "crm/related/QuickAddDialogs.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/ChoiceLists.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/files/LPaths.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/dialogs/FileDialogs.h"

#include <cwchar>

namespace {

constexpr wchar_t kRecordInUse[] =
    L"The record could not be saved because it is in use. Please try again.";

void CopyText(wchar_t* out, const wchar_t* text) {
    CopyStringW(text ? text : L"", out, kQuickAddTextSize);
}

// What the dialogs share: the template, the caption when adding, the help topic, and the
// balloon that refuses OK.
class QuickAddDialog : public LWindow {
public:
    QuickAddDialog(int templateId, const wchar_t* addCaption, const wchar_t* helpTopic, bool adding)
        : m_templateId(templateId), m_addCaption(addCaption), m_helpTopic(helpTopic),
          m_adding(adding) {}

    bool Run(HWND owner) { return RunResourceDialog(this, owner, MAKEINTRESOURCEW(m_templateId)); }

    void OnInitDialog() override {
        if (m_adding)
            SetCaption(m_addCaption, m_window);
        Load();
    }
    void OnHelp() override { OpenHelpTopic(m_helpTopic); }
    bool ValidateOk() override { return Check() && Take(); }

protected:
    virtual void Load() = 0;
    virtual bool Check() = 0;
    virtual bool Take() = 0;

    // Shows the balloon at the control and moves the focus there; answers false.
    bool Refuse(int controlId, const wchar_t* text, const wchar_t* title = nullptr) {
        ShowBalloonTip(controlId, text, TTI_WARNING, title);
        FocusControl(controlId);
        return false;
    }
    bool RequireText(int controlId, const wchar_t* text) {
        wchar_t value[kQuickAddTextSize];
        if (GetControlTextTrimmed(controlId, value) == 0)
            return Refuse(controlId, text);
        return true;
    }
    void TakeTrimmed(int controlId, wchar_t* out) const { GetControlTextTrimmed(controlId, out); }
    void FillChoices(int controlId, const ChoiceList& choices, const wchar_t* selected) {
        LStringList items;
        FillChoiceList(items, choices);
        FillList(controlId, items, selected);
    }
    void FillList(int controlId, const LStringList& items, const wchar_t* selected) {
        ClearComboBox(controlId);
        for (size_t i = 0; i < items.Count(); ++i)
            AddComboString(controlId, items.Item(i));
        SelectExactComboItem(Item(controlId), selected);
    }
    // The signed number of an edit; 0 when empty or not a number.
    int ReadNumber(int controlId) const {
        BOOL ok = FALSE;
        int n = static_cast<int>(GetDlgItemInt(m_window, controlId, &ok, TRUE));
        return ok ? n : 0;
    }

private:
    int m_templateId;
    const wchar_t* m_addCaption;
    const wchar_t* m_helpTopic;
    bool m_adding;
};

class NoteDialog : public QuickAddDialog {
public:
    NoteDialog(bool adding, NoteDialogValues& values)
        : QuickAddDialog(kNoteDialogTemplate, L"Add Note", L"notemain", adding), m_values(values) {}

    void OnCommand(WPARAM wParam, UINT notification) override {
        if (LOWORD(wParam) == kNoteBrowseId && notification == BN_CLICKED)
            Browse();
    }

protected:
    void Load() override {
        SetControlText(kNoteSubjectId, m_values.subject);
        SetControlText(kNoteDescriptionId, m_values.description.Text());
        SetControlText(kNoteAttachmentId, m_values.attachment);
        SendToItem(kNoteSubjectId, EM_LIMITTEXT, kQuickAddTextSize - 1, 0);
        SendToItem(kNoteAttachmentId, EM_LIMITTEXT, kQuickAddTextSize - 1, 0);
    }
    bool Check() override { return RequireText(kNoteSubjectId, L"Please enter the subject."); }
    bool Take() override {
        TakeTrimmed(kNoteSubjectId, m_values.subject);
        GetControlTextString(kNoteDescriptionId, &m_values.description);
        TakeTrimmed(kNoteAttachmentId, m_values.attachment);
        return true;
    }

private:
    void Browse() {
        wchar_t path[kPathSize];
        if (ChooseAttachmentFile(m_window, path))
            SetControlText(kNoteAttachmentId, path);
    }

    NoteDialogValues& m_values;
};

class TodoDialog : public QuickAddDialog {
public:
    TodoDialog(bool adding, TodoDialogValues& values)
        : QuickAddDialog(kTodoDialogTemplate, L"Add To-Do", L"todolist", adding), m_values(values) {
    }

protected:
    void Load() override {
        SetControlText(kTodoTaskId, m_values.name);
        SetControlText(kTodoDescriptionId, m_values.description.Text());
        FillChoices(kTodoStatusId, kTodoStatuses, m_values.status);
        SetDlgItemInt(m_window, kTodoPriorityId, static_cast<UINT>(m_values.priority), TRUE);
        SendToItem(kTodoTaskId, EM_LIMITTEXT, kQuickAddTextSize - 1, 0);
    }
    bool Check() override { return RequireText(kTodoTaskId, L"Please enter the task."); }
    bool Take() override {
        TakeTrimmed(kTodoTaskId, m_values.name);
        GetControlTextString(kTodoDescriptionId, &m_values.description);
        m_values.priority = ReadNumber(kTodoPriorityId);
        GetControlText(kTodoStatusId, m_values.status);
        return true;
    }

private:
    TodoDialogValues& m_values;
};

class EventDialog : public QuickAddDialog {
public:
    EventDialog(bool adding, const BusinessOptions& options, EventDialogValues& values)
        : QuickAddDialog(kEventDialogTemplate, L"Add Event", L"eventlist", adding),
          m_options(options), m_values(values) {}

protected:
    void Load() override {
        SetControlText(kEventTopicId, m_values.topic);
        SetControlText(kEventDescriptionId, m_values.description.Text());
        FillChoices(kEventTypeId, kEventTypes, m_values.type);
        FillChoices(kEventStatusId, kEventStatuses, m_values.status);
        LStringList owners;
        ListOwnCompanyContactNames(m_options, owners);
        FillList(kEventOwnerId, owners, m_values.owner);
        DateTime_SetFormat(Item(kEventDurationId), L"HH':'mm");
        DateTime_SetFormat(Item(kEventStartId), L"yyyy'-'MM'-'dd' 'HH':'mm':'ss");
        int hours = 0, minutes = 0, seconds = 0;
        if (m_values.duration[0])
            swscanf(m_values.duration, L"%d:%d:%d", &hours, &minutes, &seconds);
        SetTimePickerSeconds(hours * 3600 + minutes * 60 + seconds, kEventDurationId);
        SetDatePickerTime(m_values.startTime, kEventStartId);
        if (m_values.reminder > 0)
            SetDlgItemInt(m_window, kEventReminderId, static_cast<UINT>(m_values.reminder), TRUE);
        SendToItem(kEventTopicId, EM_LIMITTEXT, kQuickAddTextSize - 1, 0);
    }
    bool Check() override { return RequireText(kEventTopicId, L"Please enter the topic."); }
    bool Take() override {
        TakeTrimmed(kEventTopicId, m_values.topic);
        GetControlTextString(kEventDescriptionId, &m_values.description);
        SYSTEMTIME duration = {};
        if (DateTime_GetSystemtime(Item(kEventDurationId), &duration) != GDT_VALID)
            duration = SYSTEMTIME{};
        FormatStringW(m_values.duration, kQuickAddTextSize, L"%.2d:%.2d", duration.wHour,
                      duration.wMinute);
        GetControlText(kEventTypeId, m_values.type);
        GetControlText(kEventStatusId, m_values.status);
        GetControlText(kEventOwnerId, m_values.owner);
        m_values.reminder = ReadNumber(kEventReminderId);
        m_values.startTime = GetDatePickerTime(kEventStartId);
        return true;
    }

private:
    const BusinessOptions& m_options;
    EventDialogValues& m_values;
};

class ContactDialog : public QuickAddDialog {
public:
    ContactDialog(bool adding, const BusinessOptions& options, ContactDialogValues& values)
        : QuickAddDialog(kContactDialogTemplate, L"Add Contact", L"contactmain", adding),
          m_options(options), m_values(values) {}

protected:
    void Load() override {
        static const int kSingleLine[] = {kContactPrefixId, kContactFirstNameId, kContactLastNameId,
                                          kContactEmailId,  kContactHomePhoneId, kContactMobileId};
        SetControlText(kContactPrefixId, m_values.prefix);
        SetControlText(kContactFirstNameId, m_values.firstName);
        SetControlText(kContactLastNameId, m_values.lastName);
        SetControlText(kContactDescriptionId, m_values.description.Text());
        SetControlText(kContactAddressId, m_values.address.Text());
        SetControlText(kContactEmailId, m_values.email);
        SetControlText(kContactHomePhoneId, m_values.homePhone);
        SetControlText(kContactMobileId, m_values.mobile);
        for (int id : kSingleLine)
            SendToItem(id, EM_LIMITTEXT, kQuickAddTextSize - 1, 0);
    }

    bool Check() override {
        wchar_t prefix[kQuickAddTextSize], first[kQuickAddTextSize], last[kQuickAddTextSize];
        GetControlTextTrimmed(kContactPrefixId, prefix);
        GetControlTextTrimmed(kContactLastNameId, last);
        if (GetControlTextTrimmed(kContactFirstNameId, first) == 0)
            return Refuse(kContactFirstNameId, L"Please enter first name");
        wchar_t fullName[kQuickAddTextSize], existing[kQuickAddTextSize];
        FormatStringW(fullName, kQuickAddTextSize, L"%s %s %s", prefix, first, last);
        TrimSpaces(fullName);
        FindContactIdByName(m_options, fullName, existing);
        if (existing[0] && _wcsicmp(existing, m_values.id) != 0)
            return Refuse(kContactFirstNameId,
                          L"A contact already exists with same name. Please edit name details.",
                          L"Invalid Contact Name");
        wchar_t email[kQuickAddTextSize];
        if (GetControlTextTrimmed(kContactEmailId, email) > 0 && !IsValidEmailAddressList(email))
            return Refuse(kContactEmailId, L"Please enter a valid email address.");
        return true;
    }

    bool Take() override {
        ContactDialogValues taken;
        CopyText(taken.id, m_values.id);
        TakeTrimmed(kContactPrefixId, taken.prefix);
        TakeTrimmed(kContactFirstNameId, taken.firstName);
        TakeTrimmed(kContactLastNameId, taken.lastName);
        GetControlTextString(kContactDescriptionId, &taken.description);
        GetControlTextString(kContactAddressId, &taken.address);
        TakeTrimmed(kContactEmailId, taken.email);
        TakeTrimmed(kContactHomePhoneId, taken.homePhone);
        TakeTrimmed(kContactMobileId, taken.mobile);
        if (!Save(taken))
            return Refuse(kContactFirstNameId, kRecordInUse);
        CopyText(m_values.id, taken.id);
        CopyText(m_values.prefix, taken.prefix);
        CopyText(m_values.firstName, taken.firstName);
        CopyText(m_values.lastName, taken.lastName);
        m_values.description.AssignString(taken.description);
        m_values.address.AssignString(taken.address);
        CopyText(m_values.email, taken.email);
        CopyText(m_values.homePhone, taken.homePhone);
        CopyText(m_values.mobile, taken.mobile);
        return true;
    }

private:
    // Writes the contact; a contact being edited that can no longer be opened (deleted
    // meanwhile) is not made again under a new number.
    bool Save(ContactDialogValues& values) {
        wchar_t folder[kPathSize];
        GetContactsFolder(m_options, folder);
        LRecord contact;
        if (values.id[0]) {
            if (!contact.Open(values.id, folder))
                return false;
        } else {
            contact.CreateNew(folder);
        }
        contact.SetString(kContactSalutation, values.prefix);
        contact.SetString(kContactFirstName, values.firstName);
        contact.SetString(kContactLastName, values.lastName);
        contact.SetString(kContactDescription, values.description.Text());
        contact.SetString(kContactPrimaryAddress, values.address.Text());
        contact.SetString(kContactEmail, values.email);
        contact.SetString(kContactPhoneHome, values.homePhone);
        contact.SetString(kContactPhoneMobile, values.mobile);
        if (!contact.Flush() || !contact.Id()[0])
            return false;
        CopyText(values.id, contact.Id());
        return true;
    }

    const BusinessOptions& m_options;
    ContactDialogValues& m_values;
};

} // namespace

bool ChooseAttachmentFile(HWND owner, wchar_t* path) {
    wchar_t folder[kPathSize] = L"";
    path[0] = 0;
    if (!ChooseFileToOpen(nullptr, owner, path, L"Select Attachment", folder, L"All File\0*.*\0"))
        return false;
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void SelectExactComboItem(HWND combo, const wchar_t* text) {
    int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    int chosen = 0;
    wchar_t item[kQuickAddTextSize];
    for (int i = 0; i < count; ++i) {
        if (SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >=
            static_cast<LRESULT>(kQuickAddTextSize))
            continue;
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        if (CompareWide(item, text ? text : L"") == 0) {
            chosen = i;
            break;
        }
    }
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// The values change only in Take, which runs once the checks passed and the dialog ends with
// OK; Cancel leaves them as they were.
bool RunNoteDialog(HWND owner, bool adding, NoteDialogValues& values) {
    return NoteDialog(adding, values).Run(owner);
}

bool RunTodoDialog(HWND owner, bool adding, TodoDialogValues& values) {
    return TodoDialog(adding, values).Run(owner);
}

bool RunEventDialog(HWND owner, bool adding, const BusinessOptions& options,
                    EventDialogValues& values) {
    return EventDialog(adding, options, values).Run(owner);
}

bool RunContactDialog(HWND owner, bool adding, const BusinessOptions& options,
                      ContactDialogValues& values) {
    return ContactDialog(adding, options, values).Run(owner);
}
