#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/RelatedItemsWebPage.h"

#include "crm/records/ChoiceLists.h"
#include "crm/records/ItemDeletes.h"
#include "crm/records/NoteAttachments.h"
#include "crm/records/RecordDeletes.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RelatedItems.h"
#include "crm/web/NoteFiles.h"
#include "crm/web/RecordPageChecks.h"
#include "crm/web/SubmittedText.h"
#include "quarn/base/IntText.h"
#include "quarn/base/NumberText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecordIterator.h"

#include <cwchar>

namespace {

enum class Cell { Text, Select, Number, Duration, Start, Reminder, Attachment };

struct RowField {
    const wchar_t* field;
    Cell cell;
    const ChoiceList* choices;  // Select
    const wchar_t* secondField; // Reminder: the display copy
};

struct RowKindSpec {
    RelatedRowKind kind;
    int base;
    const wchar_t* countControl;
    const wchar_t* table;
    int idOffset;
    const RowField* fields;
    size_t fieldCount;
    const wchar_t* missingText;
    const RelatedTable* link; // null for contacts (ContactAccountID)
};

const RowField kNoteFields[] = {
    {kNoteSubject, Cell::Text, nullptr, nullptr},
    {kNote, Cell::Text, nullptr, nullptr},
    {kNoteAttachment, Cell::Attachment, nullptr, nullptr},
};
const RowField kTodoFields[] = {
    {kTodoName, Cell::Text, nullptr, nullptr},
    {kTodoDescription, Cell::Text, nullptr, nullptr},
    {kTodoStatus, Cell::Select, &kTodoStatuses, nullptr},
    {kTodoPriority, Cell::Number, nullptr, nullptr},
};
const RowField kEventFields[] = {
    {kCalendarNoteName, Cell::Text, nullptr, nullptr},
    {kCalendarNoteDescription, Cell::Text, nullptr, nullptr},
    {kCalendarNoteType, Cell::Select, &kEventTypes, nullptr},
    {kCalendarNoteStatus, Cell::Select, &kEventStatuses, nullptr},
    {kCalendarNoteAssignedTo, Cell::Text, nullptr, nullptr},
    {kCalendarNoteDuration, Cell::Duration, nullptr, nullptr},
    {kCalendarNoteDateTimeStart, Cell::Start, nullptr, nullptr},
    {kCalendarNoteReminder, Cell::Reminder, nullptr, kCalendarNoteReminderDisplay},
};
const RowField kContactFields[] = {
    {kContactFirstName, Cell::Text, nullptr, nullptr},
    {kContactLastName, Cell::Text, nullptr, nullptr},
    {kContactDescription, Cell::Text, nullptr, nullptr},
    {kContactPrimaryAddress, Cell::Text, nullptr, nullptr},
    {kContactEmail, Cell::Text, nullptr, nullptr},
    {kContactPhoneHome, Cell::Text, nullptr, nullptr},
    {kContactPhoneMobile, Cell::Text, nullptr, nullptr},
};

const wchar_t kStartMessage[] = L"Please make sure start date time is in YYYY-MM-DD HH:MM format "
                                L"and is a valid date and time.";

const RowKindSpec kKinds[] = {
    {kNoteRows, kNoteRowBase, L"iNoteRowLength", kNotesTable, 3, kNoteFields, 3,
     L"Please enter note subject(s)", &kRelatedTables[0]},
    {kTodoRows, kTodoRowBase, L"iToDoRowLength", kTodosTable, 4, kTodoFields, 4,
     L"Please enter to-do name(s)", &kRelatedTables[1]},
    {kEventRows, kEventRowBase, L"iEventRowLength", kCalendarNotesTable, 8, kEventFields, 8,
     L"Please enter event name(s)", &kRelatedTables[2]},
    {kContactRows, kContactRowBase, L"iContactRowLength", kContactsTable, 8, kContactFields, 7,
     L"Please enter contact name(s)", nullptr},
};

bool BelongsTo(const RowKindSpec& kind, const LRecord& record, int ownerType,
               const wchar_t* ownerId) {
    if (kind.link)
        return IsRelatedTo(record, *kind.link, ownerType, ownerId);
    wchar_t account[260];
    record.GetString(account, kContactAccountID, L"");
    return ownerId[0] && _wcsicmp(account, ownerId) == 0;
}

// The attachment path to show: a bare file name is a file of the note's folder. Only a file
// already in that folder gets a link (*servable); a path elsewhere is shown by name and
// neither copied nor opened, and showing the row writes nothing.
void ShownAttachment(const BusinessOptions& business, const LRecord& note, wchar_t* out,
                     bool* servable) {
    *servable = false;
    note.GetString(out, kNoteAttachment, L"");
    wchar_t folder[kPathSize], directory[kPathSize], full[MAX_PATH];
    if (!out[0] || !GetNoteAttachmentFolder(business, note.Id(), folder))
        return;
    if (!GetDirectoryPart(directory, out)[0]) {
        wchar_t name[kPathSize];
        CopyStringW(out, name, kPathSize);
        JoinFolderName(out, folder, name);
    }
    *servable = IsServableNoteFile(business, out, full);
}

void AppendSelect(LString& html, int controlId, const ChoiceList& choices, const wchar_t* value) {
    html.AppendFormatEscaped(L"<select style='width:95px;' onchange='doItemChange(this);'>"
                             L"<option value='%d'></option>",
                             controlId);
    bool found = !value[0];
    for (size_t i = 0; i < choices.count; ++i) {
        bool selected = _wcsicmp(choices.entries[i], value) == 0;
        found = found || selected;
        html.AppendFormatEscaped(L"<option%s>%H</option>", selected ? L" selected" : L"",
                                 choices.entries[i]);
    }
    if (!found)
        html.AppendFormatEscaped(L"<option selected>%H</option>", value);
    html.AppendFormatEscaped(L"</select><input type=hidden id=\"%d\" name=\"%d\" value=\"%A\">",
                             controlId, controlId, value);
}

void AppendAttachment(LString& html, int controlId, const wchar_t* path, bool servable,
                      bool viewer) {
    if (path[0]) {
        wchar_t name[kPathSize];
        GetFileNamePart(name, path);
        if (!viewer)
            html.AppendFormatEscaped(L"<input type=hidden id=\"%d\" name=\"%d\" value=\"%A\">",
                                     controlId, controlId, path);
        if (servable)
            html.AppendFormatEscaped(L"<a href=\"openattachedfile?file=%U\" target=_blank>%H</a>",
                                     path, name);
        else
            html.AppendFormatEscaped(L"<span title=\"%A\">%H</span>",
                                     L"The file is not in the business's Notes folder.", name);
        if (!viewer)
            html.AppendFormatEscaped(L" <button type=button "
                                     L"onclick='doDeleteAttachment(this, %d);'>Delete File"
                                     L"</button>",
                                     controlId);
    } else if (!viewer) {
        html.AppendFormatEscaped(L"<input type=file name=\"%d\" id=\"%d\" size=24>", controlId,
                                 controlId);
    }
}

// The value a field shows in its cell.
void ShownFieldValue(const RowField& field, const LRecord& record, LString& out) {
    record.GetLString(field.field, out);
    if (field.cell == Cell::Duration && out.IsEmpty())
        out.Assign(kDefaultDuration);
    else if (field.cell == Cell::Start && out.Length() > 16)
        out.Truncate(16);
    else if (field.cell == Cell::Reminder && record.GetInt(field.field, 0) <= 0)
        out.Clear();
}

// Text cells take their column's width, so the tables fit the page instead of the inputs'
// default sizes widening it.
const wchar_t kCellInputStyle[] = L"width:100%;box-sizing:border-box";

bool HasLineBreak(const wchar_t* text) {
    return wcspbrk(text, L"\r\n") != nullptr;
}

// A text of several lines gets a text area, so that its line breaks survive the round trip;
// the newline after the opening tag keeps a leading break of the value (the parser drops one).
void AddFieldCell(RelatedItemsWebPage& page, LListRow& row, const RowField& field,
                  const LString& value, int controlId, const wchar_t* attachment, bool servable) {
    bool viewer = page.IsViewerPage();
    bool keepsBreaks = true;
    LString html;
    if (field.cell == Cell::Attachment) {
        AppendAttachment(html, controlId, attachment, servable, viewer);
    } else if (viewer) {
        html.AppendHtml(value.Text());
    } else if (field.cell == Cell::Select) {
        AppendSelect(html, controlId, *field.choices, value.Text());
    } else if (field.cell == Cell::Start) {
        keepsBreaks = false;
        html.AppendFormatEscaped(L"<input id=\"%d\" name=\"%d\" value=\"%A\" type=text "
                                 L"style='width:110px;'></input><button type=button "
                                 L"onclick=\"NewCssCal('%d','yyyyMMdd')\">...</button>",
                                 controlId, controlId, value.Text(), controlId);
    } else if (HasLineBreak(value.Text())) {
        html.AppendFormatEscaped(L"<textarea id=\"%d\" name=\"%d\" rows=2 "
                                 L"style='%s;font-family:inherit'>\n%A</textarea>",
                                 controlId, controlId, kCellInputStyle, value.Text());
    } else {
        html.AppendFormatEscaped(L"<input id=\"%d\" name=\"%d\" value=\"%A\" type=text "
                                 L"style='%s'></input>",
                                 controlId, controlId, value.Text(), kCellInputStyle);
    }
    if (field.cell == Cell::Attachment) {
        page.Remember(controlId, attachment);
    } else {
        LString submitted;
        AsSubmittedText(value.Text(), keepsBreaks, submitted);
        page.Remember(controlId, submitted.Text());
    }
    row.AddCellWithKey(value.Text(), L"%s", html.Text());
}

void WriteRows(const RowKindSpec& kind, const BusinessOptions& business, RelatedItemsWebPage& page,
               const wchar_t* ownerId, int ownerType) {
    wchar_t folder[kPathSize];
    business.TableFolder(folder, kind.table);
    LListTable& table = page.Table(kind.kind);
    if (!ownerId[0])
        return;
    int index = 0;
    for (LRecordIterator it(folder); it.current.IsBound() && index < kMaxRelatedRows; it.Next()) {
        if (!BelongsTo(kind, it.current, ownerType, ownerId))
            continue;
        wchar_t attachment[kPathSize] = {};
        bool servable = false;
        if (kind.kind == kNoteRows)
            ShownAttachment(business, it.current, attachment, &servable);
        int base = kind.base + kRowIdStride * index++;
        auto* row = new LListRow();
        for (size_t i = 0; i < kind.fieldCount; ++i) {
            LString value;
            ShownFieldValue(kind.fields[i], it.current, value);
            AddFieldCell(page, *row, kind.fields[i], value, base + static_cast<int>(i), attachment,
                         servable);
        }
        if (!page.IsViewerPage()) {
            int idControl = base + kind.idOffset;
            page.Remember(idControl, it.current.Id());
            row->AddCell(L"<input type=hidden id=\"%d\" name=\"%d\" value=\"%A\"><img "
                         L"src='trash.gif' height=16 width=16 border=0 style='cursor:pointer' "
                         L"title='Delete' alt='Delete' onclick='doDeleteRow(this, %d);'>",
                         idControl, idControl, it.current.Id(), base);
        }
        table.AddRow(row);
    }
}

// The rows the request carries; false when it has no count for the table (no change).
bool SubmittedRowCount(RelatedItemsWebPage& page, const RowKindSpec& kind, int* count) {
    const wchar_t* text = page.Request().parameters.Get(kind.countControl, nullptr);
    if (!text)
        return false;
    int n = ParseLeadingInt(text);
    *count = n < 0 ? 0 : (n > kMaxRelatedRows ? kMaxRelatedRows : n);
    return true;
}

// The row shows the record the form was shown with, so its shown values count.
bool RowWasShown(const RelatedItemsWebPage& page, const RowKindSpec& kind, int base,
                 const wchar_t* recordId) {
    const wchar_t* shown = page.ShownValue(base + kind.idOffset);
    return recordId[0] && shown && wcscmp(shown, recordId) == 0;
}

bool CheckRows(const RowKindSpec& kind, RelatedItemsWebPage& page) {
    int count = 0;
    if (!SubmittedRowCount(page, kind, &count))
        return true;
    for (int i = 0; i < count; ++i) {
        int base = kind.base + kRowIdStride * i;
        LString first;
        page.GetTrimmedValue(base, first);
        if (first.IsEmpty()) {
            page.ShowError(base, kind.missingText);
            return false;
        }
        if (first == kDeletedRowMark || kind.kind != kEventRows)
            continue;
        LString id, start;
        page.GetTrimmedValue(base + kind.idOffset, id);
        page.GetTrimmedValue(base + 6, start);
        bool changed = !RowWasShown(page, kind, base, id.Text()) || page.ValueDiffers(base + 6);
        if (changed && !IsValidStartText(start.Text())) {
            page.ShowError(base + 6, kStartMessage);
            return false;
        }
    }
    return true;
}

void DeleteRowRecord(const RowKindSpec& kind, const BusinessOptions& business, LRecord& record) {
    wchar_t id[kRecordIdSize];
    CopyStringW(record.Id(), id, kRecordIdSize);
    record.DropChanges();
    record.Close();
    switch (kind.kind) {
    case kNoteRows: {
        wchar_t folder[kPathSize], notes[kPathSize];
        if (GetNoteAttachmentFolder(business, id, folder))
            ForceDeleteFolderTree(folder);
        LRecord::Delete(business.TableFolder(notes, kNotesTable), id);
        break;
    }
    case kTodoRows:
        DeleteTodoRecord(id, business);
        break;
    case kEventRows:
        DeleteEventRecord(id, business);
        break;
    case kContactRows:
        DeleteContactWithRelatedItems(business, id);
        break;
    }
}

void StoreField(RelatedItemsWebPage& page, const RowField& field, int controlId, bool isNew,
                LRecord& record) {
    wchar_t id[16];
    ControlIdText(controlId, id);
    const wchar_t* submitted = page.Request().parameters.Get(id, nullptr);
    if (field.cell == Cell::Select) {
        if (submitted)
            record.SetString(field.field, submitted);
        else if (isNew)
            record.SetString(field.field, L" ");
        return;
    }
    LString value(submitted ? submitted : L"");
    wchar_t text[260];
    switch (field.cell) {
    case Cell::Number:
        record.SetInt(field.field, ParseLeadingInt(value.Text()));
        break;
    case Cell::Duration:
        CopyStringW(value.Text(), text, 260);
        if (!TrimSpaces(text))
            CopyStringW(kDefaultDuration, text, 260);
        else
            NormalizeDurationText(text, 260);
        record.SetString(field.field, text);
        break;
    case Cell::Start:
        CopyStringW(value.Text(), text, 240);
        TrimSpaces(text);
        wcscat(text, L":00");
        record.SetString(field.field, text);
        break;
    case Cell::Reminder:
        record.SetInt(field.field, ParseLeadingInt(value.Text()));
        record.SetInt(field.secondField, ParseLeadingInt(value.Text()));
        break;
    case Cell::Attachment:
        break;
    default:
        record.SetString(field.field, value.Text());
    }
}

void SetOwner(const RowKindSpec& kind, LRecord& record, int ownerType, const wchar_t* ownerId) {
    if (kind.link) {
        record.SetString(kind.link->idField, ownerId);
        record.SetInt(kind.link->typeField, ownerType);
    } else {
        record.SetString(kContactAccountID, ownerId);
    }
}

// A new upload replaces the attachment; a row whose shown attachment was removed in the
// browser loses it. The path the browser sent back is never used.
void SaveAttachment(RelatedItemsWebPage& page, const BusinessOptions& business, int controlId,
                    bool rowShown, LRecord& note) {
    wchar_t temp[kPathSize], name[kPathSize];
    if (page.TakeUploadedFile(controlId, temp, name)) {
        ReplaceNoteAttachment(business, note, temp, name);
        return;
    }
    const wchar_t* shown = page.ShownValue(controlId);
    if (rowShown && shown && shown[0] && !page.GetValue(controlId)[0])
        DeleteNoteAttachments(business, note);
}

void SaveRows(const RowKindSpec& kind, RelatedItemsWebPage& page, const wchar_t* ownerId,
              const BusinessOptions& business, int ownerType) {
    int count = 0;
    if (!SubmittedRowCount(page, kind, &count))
        return;
    wchar_t folder[kPathSize];
    business.TableFolder(folder, kind.table);
    for (int i = 0; i < count; ++i) {
        int base = kind.base + kRowIdStride * i;
        LString first, id;
        page.GetTrimmedValue(base, first);
        page.GetTrimmedValue(base + kind.idOffset, id);
        LRecord record;
        bool existing = IsSafeRecordId(id.Text()) && record.OpenIfExists(id.Text(), folder);
        // A row of another owner (moved elsewhere meanwhile, or a forged id) is left alone.
        if (existing && !BelongsTo(kind, record, ownerType, ownerId))
            continue;
        if (first == kDeletedRowMark) {
            if (existing)
                DeleteRowRecord(kind, business, record);
            continue;
        }
        if (first.IsEmpty())
            continue;
        if (!existing)
            record.CreateNew(folder);
        bool shown = existing && RowWasShown(page, kind, base, id.Text());
        for (size_t f = 0; f < kind.fieldCount; ++f) {
            int control = base + static_cast<int>(f);
            if (!shown || page.ValueDiffers(control))
                StoreField(page, kind.fields[f], control, !existing, record);
        }
        SetOwner(kind, record, ownerType, ownerId);
        if (!record.Flush())
            continue;
        if (kind.kind == kNoteRows)
            SaveAttachment(page, business, base + 2, shown, record);
    }
}

} // namespace

void WriteNoteRows(const BusinessOptions& business, RelatedItemsWebPage& page,
                   const wchar_t* ownerId, int ownerType) {
    WriteRows(kKinds[kNoteRows], business, page, ownerId, ownerType);
}
void WriteTodoRows(const BusinessOptions& business, RelatedItemsWebPage& page,
                   const wchar_t* ownerId, int ownerType) {
    WriteRows(kKinds[kTodoRows], business, page, ownerId, ownerType);
}
void WriteEventRows(const BusinessOptions& business, RelatedItemsWebPage& page,
                    const wchar_t* ownerId, int ownerType) {
    WriteRows(kKinds[kEventRows], business, page, ownerId, ownerType);
}
void WriteContactRows(const BusinessOptions& business, RelatedItemsWebPage& page,
                      const wchar_t* accountId) {
    WriteRows(kKinds[kContactRows], business, page, accountId, kRelatedAccount);
}

bool CheckNoteRows(RelatedItemsWebPage& page) {
    return CheckRows(kKinds[kNoteRows], page);
}
bool CheckTodoRows(RelatedItemsWebPage& page) {
    return CheckRows(kKinds[kTodoRows], page);
}
bool CheckEventRows(RelatedItemsWebPage& page) {
    return CheckRows(kKinds[kEventRows], page);
}
bool CheckContactRows(RelatedItemsWebPage& page) {
    return CheckRows(kKinds[kContactRows], page);
}

void SaveNoteRows(RelatedItemsWebPage& page, const wchar_t* ownerId,
                  const BusinessOptions& business, int ownerType) {
    SaveRows(kKinds[kNoteRows], page, ownerId, business, ownerType);
}
void SaveTodoRows(RelatedItemsWebPage& page, const wchar_t* ownerId,
                  const BusinessOptions& business, int ownerType) {
    SaveRows(kKinds[kTodoRows], page, ownerId, business, ownerType);
}
void SaveEventRows(RelatedItemsWebPage& page, const wchar_t* ownerId,
                   const BusinessOptions& business, int ownerType) {
    SaveRows(kKinds[kEventRows], page, ownerId, business, ownerType);
}
void SaveContactRows(RelatedItemsWebPage& page, const wchar_t* accountId,
                     const BusinessOptions& business) {
    SaveRows(kKinds[kContactRows], page, accountId, business, kRelatedAccount);
}

const wchar_t* RelatedRowCountControl(RelatedRowKind kind) {
    return kKinds[kind].countControl;
}
