#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/EntityListWebPage.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "crm/web/WebAccess.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/web/LListTable.h"

#include <cwchar>
#include <cwctype>

namespace {

struct ColumnSpec {
    const wchar_t* title;
    int width;
};

struct KindSpec {
    const wchar_t* recordPage;
    const ColumnSpec* columns;
    size_t columnCount;
    void (*addRows)(const BusinessOptions&, LListTable&, bool);
};

const ColumnSpec kAccountColumns[] = {
    {L"Account Name", 30}, {L"Description", 45}, {L"Salesperson", 15}};
const ColumnSpec kPersonColumns[] = {{L"Name", 30}, {L"Description", 45}, {L"Salesperson", 15}};
const ColumnSpec kTodoColumns[] = {{L"Task", 15},          {L"Description", 20},
                                   {L"Status", 12},        {L"Priority", 12},
                                   {L"Refer to Type", 15}, {L"Refer to Name", 15}};
const ColumnSpec kEventColumns[] = {
    {L"Topic", 12},         {L"Description", 15}, {L"Type", 8},     {L"Start", 15},
    {L"Duration HH:MM", 8}, {L"Owner", 8},        {L"Reminder", 6}, {L"Refer to Type", 8},
    {L"Refer to Name", 15}, {L"Status", 10}};

const KindSpec kKinds[] = {
    {L"accountprop", kAccountColumns, 3, AddAccountRows},
    {L"contactprop", kPersonColumns, 3, AddContactRows},
    {L"leadprop", kPersonColumns, 3, AddLeadRows},
    {L"todoprop", kTodoColumns, 6, AddTodoRows},
    {L"eventprop", kEventColumns, 10, AddEventRows},
};

const WebNavLink kListLinks[] = {
    {L"main", L"Main", false},
    {L"logoff", L"Log Off", false},
    {L"chooseprofile?onok=main&oncancel=main", L"Select Company Profile", false},
    {L"help/index.html", L"Help", true},
};

const WebTab kTabs[] = {
    {L"main?type=1", L"Accounts"}, {L"main?type=2", L"Contacts"}, {L"main?type=3", L"Leads"},
    {L"main?type=4", L"To-Dos"},   {L"main?type=5", L"Events"},
};

// The first cell: a link to the record page, sorted by the lower-cased name.
void AddLinkCell(LListRow& row, const wchar_t* urlFormat, const wchar_t* id, const wchar_t* name) {
    LString url;
    url.FormatEscaped(urlFormat, id);
    LString key(name);
    if (wchar_t* p = key.Buffer())
        for (; *p; ++p)
            *p = static_cast<wchar_t>(towlower(*p));
    row.AddCellWithKey(key.Text(), L"<a href=\"%H\">%H</a>", url.Text(), name);
}

void AddFieldCell(LListRow& row, const LRecord& record, const wchar_t* field) {
    LString value;
    record.GetLString(field, value);
    row.AddTextCell(value.Text());
}

void AddDeleteIcon(LListRow& row, const wchar_t* urlFormat, const wchar_t* id) {
    LString url;
    url.FormatEscaped(urlFormat, id);
    row.AddIconLink(url.Text(), L"trash.gif", L"Delete Record");
}

void AddOwnerCells(LListRow& row, const BusinessOptions& options, const LRecord& record,
                   const wchar_t* typeField, const wchar_t* idField) {
    int type = record.GetInt(typeField, 0);
    row.AddTextCell(GetRelatedTypeName(type));
    wchar_t ownerId[260];
    record.GetString(ownerId, idField, L"");
    wchar_t name[260];
    GetRelatedItemName(options, type, ownerId, name);
    row.AddTextCell(name);
}

void AddNumberField(LListRow& row, const LRecord& record, const wchar_t* field, bool emptyBelow0) {
    LString text;
    record.GetLString(field, text);
    int number = record.GetInt(field, 0);
    if (emptyBelow0 && (text.IsEmpty() || number < 0)) {
        row.AddNumberCell(0, L"");
        return;
    }
    LString html;
    html.AppendHtml(text.Text());
    row.AddNumberCell(number, html.Text());
}

// The rows of accounts, contacts and leads: name link, description, salesperson, icons.
struct NamedRowSpec {
    const wchar_t* recordUrl;
    const wchar_t* descriptionField;
    const wchar_t* assignedToField;
    const wchar_t* convertUrl; // null: no convert icon
    const wchar_t* deleteUrl;
};

const NamedRowSpec kAccountRow = {L"accountprop?id=%U", kAccountDescription, kAccountAssignedTo,
                                  nullptr, L"accountdelete?id=%U&type=1"};
const NamedRowSpec kContactRow = {L"contactprop?id=%U&type=2", kContactDescription,
                                  kContactAssignedTo, nullptr, L"contactdelete?id=%U&type=2"};
const NamedRowSpec kLeadRow = {L"leadprop?id=%U&type=3", kLeadDescription, kLeadAssignedTo,
                               L"leadconvert?id=%U&type=3", L"leaddelete?id=%U&type=3"};

LListRow* MakeNamedRow(const NamedRowSpec& spec, const LRecord& record, const wchar_t* name,
                       bool withActions) {
    auto* row = new LListRow();
    AddLinkCell(*row, spec.recordUrl, record.Id(), name);
    AddFieldCell(*row, record, spec.descriptionField);
    AddFieldCell(*row, record, spec.assignedToField);
    if (withActions) {
        if (spec.convertUrl) {
            LString url;
            url.FormatEscaped(spec.convertUrl, record.Id());
            row->AddIconLink(url.Text(), L"convert.gif", L"Convert lead to account and contact");
        }
        AddDeleteIcon(*row, spec.deleteUrl, record.Id());
    }
    return row;
}

} // namespace

void AddAccountRows(const BusinessOptions& options, LListTable& table, bool withActions) {
    wchar_t folder[260];
    for (LRecordIterator it(GetAccountsFolder(options, folder)); it.current.IsBound(); it.Next()) {
        wchar_t name[260];
        it.current.GetString(name, kAccountName, L"");
        table.AddRow(MakeNamedRow(kAccountRow, it.current, name, withActions));
    }
}

void AddContactRows(const BusinessOptions& options, LListTable& table, bool withActions) {
    wchar_t folder[260];
    for (LRecordIterator it(GetContactsFolder(options, folder)); it.current.IsBound(); it.Next()) {
        wchar_t name[260];
        GetContactFullName(it.current, name);
        table.AddRow(MakeNamedRow(kContactRow, it.current, name, withActions));
    }
}

void AddLeadRows(const BusinessOptions& options, LListTable& table, bool withActions) {
    wchar_t folder[260];
    for (LRecordIterator it(GetLeadsFolder(options, folder)); it.current.IsBound(); it.Next()) {
        wchar_t name[260];
        GetLeadFullName(it.current, name);
        table.AddRow(MakeNamedRow(kLeadRow, it.current, name, withActions));
    }
}

void AddTodoRows(const BusinessOptions& options, LListTable& table, bool withActions) {
    wchar_t folder[260];
    for (LRecordIterator it(GetTodosFolder(options, folder)); it.current.IsBound(); it.Next()) {
        LString name;
        it.current.GetLString(kTodoName, name);
        auto* row = new LListRow();
        AddLinkCell(*row, L"todoprop?id=%U&type=4", it.current.Id(), name.Text());
        AddFieldCell(*row, it.current, kTodoDescription);
        AddFieldCell(*row, it.current, kTodoStatus);
        AddNumberField(*row, it.current, kTodoPriority, false);
        AddOwnerCells(*row, options, it.current, kTodoRelatedToType, kTodoRelatedToID);
        if (withActions)
            AddDeleteIcon(*row, L"tododelete?id=%U&type=4", it.current.Id());
        table.AddRow(row);
    }
}

void AddEventRows(const BusinessOptions& options, LListTable& table, bool withActions) {
    wchar_t folder[260];
    for (LRecordIterator it(GetCalendarNotesFolder(options, folder)); it.current.IsBound();
         it.Next()) {
        LString name;
        it.current.GetLString(kCalendarNoteName, name);
        auto* row = new LListRow();
        AddLinkCell(*row, L"eventprop?id=%U&type=5", it.current.Id(), name.Text());
        AddFieldCell(*row, it.current, kCalendarNoteDescription);
        AddFieldCell(*row, it.current, kCalendarNoteType);
        AddFieldCell(*row, it.current, kCalendarNoteDateTimeStart);
        wchar_t duration[260];
        row->AddTextCell(it.current.GetString(duration, kCalendarNoteDuration, kDefaultDuration));
        AddFieldCell(*row, it.current, kCalendarNoteAssignedTo);
        AddNumberField(*row, it.current, kCalendarNoteReminderDisplay, true);
        AddOwnerCells(*row, options, it.current, kCalendarNoteRelatedToType,
                      kCalendarNoteRelatedToID);
        AddFieldCell(*row, it.current, kCalendarNoteStatus);
        if (withActions)
            AddDeleteIcon(*row, L"eventdelete?id=%U&type=5", it.current.Id());
        table.AddRow(row);
    }
}

EntityListWebPage::EntityListWebPage(WebRequest& request) : LWebletPage(request) {
    SetNavLinks(kListLinks, 4);
}

bool EntityListWebPage::RequireLogon() {
    return CheckListPageAccess(m_request);
}

void EntityListWebPage::WriteAboveContent() {
    int type = m_request.parameters.GetInt(L"type", 1);
    size_t active = type >= 1 && type <= 5 ? size_t(type - 1) : size_t(-1);
    WriteTabBar(m_request, kTabs, 5, active, nullptr, 0);
}

void EntityListWebPage::WriteBody() {
    int type = m_request.parameters.GetInt(L"type", 1);
    BusinessOptions options;
    OpenSessionBusiness(m_request, options);
    LListTable table;
    table.FromRequest(m_request);
    bool withActions = !IsViewer(m_request);
    const KindSpec* kind = type >= 1 && type <= 5 ? &kKinds[type - 1] : nullptr;
    if (kind) {
        for (size_t i = 0; i < kind->columnCount; ++i)
            table.AddColumn(kind->columns[i].title, kind->columns[i].width, kAlignLeft, true);
        kind->addRows(options, table, withActions);
        if (withActions) {
            if (type == 3)
                table.AddColumn(L"Convert", 2, kAlignCenter, false);
            table.AddColumn(L"Delete", 2, kAlignCenter, false);
        }
    }
    IncludeScriptFile(L"table.js");
    WriteListTable(m_request, table);
    m_request.SendConstant("<p>");
    if (!withActions)
        return;
    LString target;
    if (kind)
        target.Assign(kind->recordPage);
    else
        target.FormatEscaped(L"entities?type=%d", type);
    m_request.Printf(L"<form action='%H' method=post><button type=submit class=noprint>%H</button>"
                     L"</form>",
                     target.Text(), L"Add New");
}

void HandleEntityList(WebRequest& request) {
    EntityListWebPage page(request);
    page.Render();
}
