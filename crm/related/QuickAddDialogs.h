#pragma once
// The small modal dialogs through which the related lists of an account, contact or lead add
// and edit one note, to-do, event or contact. Each shows the values its caller put in, checks
// them on OK and hands them back; the caller writes the note, to-do or event. The contact
// dialog writes the contact itself and hands back its id. Adding replaces the caption of the
// template with "Add Note", "Add To-Do", "Add Event" or "Add Contact"; editing keeps it.

#include "quarn/base/LString.h"

#include <windows.h>

class BusinessOptions;

// Dialog templates and their controls (the labels sit at the control's id less one, except
// where two controls share a line).
enum QuickAddTemplate {
    kNoteDialogTemplate = 53,
    kTodoDialogTemplate = 54,
    kEventDialogTemplate = 55,
    kContactDialogTemplate = 56,
};

enum NoteDialogControl {
    kNoteSubjectId = 101,
    kNoteDescriptionId = 103,
    kNoteAttachmentId = 105,
    kNoteBrowseId = 107,
};

enum TodoDialogControl {
    kTodoTaskId = 101,
    kTodoDescriptionId = 103,
    kTodoStatusId = 105,
    kTodoPriorityId = 107,
};

enum EventDialogControl {
    kEventTopicId = 101,
    kEventDescriptionId = 103,
    kEventTypeId = 105,
    kEventStatusId = 107,
    kEventOwnerId = 109,
    kEventDurationId = 112,
    kEventStartId = 114,
    kEventReminderId = 116,
};

enum ContactDialogControl {
    kContactPrefixId = 101,
    kContactFirstNameId = 103,
    kContactLastNameId = 105,
    kContactDescriptionId = 107,
    kContactAddressId = 109,
    kContactEmailId = 111,
    kContactHomePhoneId = 113,
    kContactMobileId = 115,
};

// Single-line texts are at most 259 characters; descriptions any length.
constexpr size_t kQuickAddTextSize = 260;

struct NoteDialogValues {
    wchar_t subject[kQuickAddTextSize] = {};
    LString description;
    wchar_t attachment[kQuickAddTextSize] = {};
};

struct TodoDialogValues {
    wchar_t name[kQuickAddTextSize] = {};
    LString description;
    wchar_t status[kQuickAddTextSize] = {};
    int priority = 0;
};

struct EventDialogValues {
    wchar_t topic[kQuickAddTextSize] = {};
    LString description;
    wchar_t type[kQuickAddTextSize] = {};
    wchar_t status[kQuickAddTextSize] = {};
    wchar_t owner[kQuickAddTextSize] = {};
    wchar_t duration[kQuickAddTextSize] = {}; // "HH:MM"; empty reads as "00:00"
    long long startTime = 0;                  // seconds since 1970 (64-bit); 0 none
    int reminder = 0;                         // minutes
};

struct ContactDialogValues {
    wchar_t id[kQuickAddTextSize] = {}; // empty when adding; the new contact's id after OK
    wchar_t prefix[kQuickAddTextSize] = {};
    wchar_t firstName[kQuickAddTextSize] = {};
    wchar_t lastName[kQuickAddTextSize] = {};
    LString description;
    LString address;
    wchar_t email[kQuickAddTextSize] = {};
    wchar_t homePhone[kQuickAddTextSize] = {};
    wchar_t mobile[kQuickAddTextSize] = {};
};

// True on OK with the values updated; false on Cancel with the values as they were.
bool RunNoteDialog(HWND owner, bool adding, NoteDialogValues& values);
bool RunTodoDialog(HWND owner, bool adding, TodoDialogValues& values);
// The owner list holds the own company's contacts of the business.
bool RunEventDialog(HWND owner, bool adding, const BusinessOptions& options,
                    EventDialogValues& values);
// Saves the contact (a new one when values.id is empty) into the business's "Contacts".
bool RunContactDialog(HWND owner, bool adding, const BusinessOptions& options,
                      ContactDialogValues& values);

// The open dialog of attachments ("Select Attachment", all files) into path (260); false when
// cancelled or when the chosen file does not exist.
bool ChooseAttachmentFile(HWND owner, wchar_t* path);

// Selects the item of a drop-down list whose text equals text exactly; the first item when
// none does.
void SelectExactComboItem(HWND combo, const wchar_t* text);
