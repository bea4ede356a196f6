#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/records/ChoiceLists.h"
#include "crm/web/RelatedItemsWebPage.h"
#include "quarn/base/LByteBuffer.h"
#include "quarn/web/WebScriptText.h"

namespace {

struct ColumnSpec {
    const wchar_t* title;
    int width;
    int align;
};

const ColumnSpec kNoteColumns[] = {{L"Subject", 30, kAlignLeft},
                                   {L"Description", 30, kAlignLeft},
                                   {L"Attachment (20 MB limit)", 30, kAlignLeft}};
const ColumnSpec kTodoColumns[] = {{L"Name", 15, kAlignLeft},
                                   {L"Description", 15, kAlignLeft},
                                   {L"Status", 10, kAlignLeft},
                                   {L"Priority", 10, kAlignLeft}};
// With the Delete column (2 %) every table's widths add up to at most 100 %.
const ColumnSpec kEventColumns[] = {{L"Name", 13, kAlignLeft},
                                    {L"Description", 24, kAlignCenter},
                                    {L"Type", 9, kAlignCenter},
                                    {L"Status", 9, kAlignCenter},
                                    {L"Owner", 9, kAlignCenter},
                                    {L"Duration(HH:MM)", 9, kAlignCenter},
                                    {L"Start(YYYY-MM-DD HH:MM)", 16, kAlignCenter},
                                    {L"Reminder", 9, kAlignCenter}};
const ColumnSpec kContactColumns[] = {
    {L"First Name", 15, kAlignCenter},  {L"LastName", 15, kAlignCenter},
    {L"Description", 15, kAlignCenter}, {L"Primary Address", 15, kAlignCenter},
    {L"Email", 10, kAlignCenter},       {L"Home phone", 10, kAlignCenter},
    {L"Mobile", 10, kAlignCenter}};

struct TableColumns {
    const ColumnSpec* columns;
    size_t count;
};
const TableColumns kTables[] = {
    {kNoteColumns, 3}, {kTodoColumns, 4}, {kEventColumns, 8}, {kContactColumns, 7}};

// The row script. Ids of new rows follow the server's: base + 10 x row + column offset.
const char kRowScript[] =
    "function findTable(k) {return document.querySelectorAll('table.hltbl')[k];}\n"
    "function relCell(tr, html) {var td = tr.insertCell(-1);td.className = 'hltd';"
    "td.innerHTML = html;return td;}\n"
    "function relText(id, value) {return \"<input id='\" + id + \"' name='\" + id + \"' "
    "value='\" + (value || '') + \"' type=text style='width:100%;box-sizing:border-box'>\";}\n"
    "function relSelect(id, choices) {var h = \"<select style='width:95px;' "
    "onchange='doItemChange(this);'><option value='\" + id + \"'></option>\";"
    "for (var i = 0; i < choices.length; i++) {var o = document.createElement('option');"
    "o.textContent = choices[i];h += o.outerHTML;}"
    "return h + \"</select><input type=hidden id='\" + id + \"' name='\" + id + \"' "
    "value=''>\";}\n"
    "function relDelete(id, first) {return \"<input type=hidden id='\" + id + \"' name='\" + id "
    "+ \"' value=''><img src='trash.gif' height=16 width=16 border=0 style='cursor:pointer' "
    "title='Delete' alt='Delete' onclick='doDeleteRow(this, \" + first + \");'>\";}\n"
    "function relNewRow(k, countId) {var t = findTable(k);var c = "
    "document.getElementById(countId);if (!t || !c) return null;var body = t.tBodies[0];"
    "var n = parseInt(c.value, 10) || 0;if (body.rows.length == 1 && "
    "body.rows[0].cells.length == 1 && body.rows[0].cells[0].colSpan > 1) body.deleteRow(0);"
    "var tr = body.insertRow(-1);tr.className = 'tr1';c.value = n + 1;return {tr: tr, n: n};}\n"
    "function relNow() {var d = new Date();function p(x) {return x < 10 ? '0' + x : '' + x;}"
    "return d.getFullYear() + '-' + p(d.getMonth() + 1) + '-' + p(d.getDate()) + ' ' + "
    "p(d.getHours()) + ':' + p(d.getMinutes());}\n"
    "function relCentred(td) {td.style.textAlign = 'center';}\n"
    "function doAddNoteRow() {var r = relNewRow(0, 'iNoteRowLength');if (!r) return;"
    "var b = relNoteBase + 10 * r.n;relCell(r.tr, relText(b));relCell(r.tr, relText(b + 1));"
    "relCell(r.tr, \"<input type=file name='\" + (b + 2) + \"' id='\" + (b + 2) + \"' "
    "size=24>\");relCentred(relCell(r.tr, relDelete(b + 3, b)));"
    "document.getElementById(b).focus();}\n"
    "function doAddToDoRow() {var r = relNewRow(1, 'iToDoRowLength');if (!r) return;"
    "var b = relTodoBase + 10 * r.n;relCell(r.tr, relText(b));relCell(r.tr, relText(b + 1));"
    "relCell(r.tr, relSelect(b + 2, relTodoStatuses));relCell(r.tr, relText(b + 3, '0'));"
    "relCentred(relCell(r.tr, relDelete(b + 4, b)));document.getElementById(b).focus();}\n"
    "function doAddEventRow() {var r = relNewRow(2, 'iEventRowLength');if (!r) return;"
    "var b = relEventBase + 10 * r.n;relCell(r.tr, relText(b));"
    "relCentred(relCell(r.tr, relText(b + 1)));"
    "relCentred(relCell(r.tr, relSelect(b + 2, relEventTypes)));"
    "relCentred(relCell(r.tr, relSelect(b + 3, relEventStatuses)));"
    "relCentred(relCell(r.tr, relText(b + 4)));relCentred(relCell(r.tr, relText(b + 5, "
    "'00:00')));relCentred(relCell(r.tr, \"<input id='\" + (b + 6) + \"' name='\" + (b + 6) "
    "+ \"' value='\" + relNow() + \"' type=text style='width:110px;'><button type=button "
    "onclick=\\\"NewCssCal('\" + (b + 6) + \"','yyyyMMdd')\\\">...</button>\"));"
    "relCentred(relCell(r.tr, relText(b + 7)));relCentred(relCell(r.tr, relDelete(b + 8, b)));"
    "document.getElementById(b).focus();}\n"
    "function doAddContactRow() {var r = relNewRow(3, 'iContactRowLength');if (!r) return;"
    "var b = relContactBase + 10 * r.n;for (var i = 0; i < 7; i++) relCentred(relCell(r.tr, "
    "relText(b + i)));relCentred(relCell(r.tr, relDelete(b + 8, b)));"
    "document.getElementById(b).focus();}\n"
    "function doItemChange(s) {var h = document.getElementById(s.options[0].value);if (h) "
    "h.value = s.selectedIndex > 0 ? s.options[s.selectedIndex].text : '';}\n"
    "function doDeleteRow(img, first) {var f = document.getElementById(first);if (f) f.value = "
    "'-11111';var tr = img;while (tr && tr.tagName != 'TR') tr = tr.parentNode;if (tr) "
    "tr.style.display = 'none';}\n"
    "function doDeleteAttachment(button, id) {var td = button.parentNode;td.innerHTML = "
    "\"<input type=file name='\" + id + \"' id='\" + id + \"' size=24>\";}\n";

void AppendChoices(LByteBuffer& script, const char* name, const ChoiceList& choices) {
    script.AppendFormat("var %s = [", name);
    for (size_t i = 0; i < choices.count; ++i) {
        script.AppendText(i ? ", '" : "'");
        AppendScriptString(script, choices.entries[i]);
        script.AppendText("'");
    }
    script.AppendText("];\n");
}

} // namespace

void AddRelatedColumns(LListTable* tables, bool withDelete) {
    for (size_t t = 0; t < 4; ++t) {
        for (size_t i = 0; i < kTables[t].count; ++i)
            tables[t].AddColumn(kTables[t].columns[i].title, kTables[t].columns[i].width,
                                kTables[t].columns[i].align, true);
        if (withDelete)
            tables[t].AddColumn(L"Delete", 2, kAlignCenter, false);
    }
}

void AddRelatedRowScript(LWebletPage& page) {
    LByteBuffer script;
    script.AppendFormat("var relNoteBase = %d, relTodoBase = %d, relEventBase = %d, "
                        "relContactBase = %d;\n",
                        kNoteRowBase, kTodoRowBase, kEventRowBase, kContactRowBase);
    AppendChoices(script, "relTodoStatuses", kTodoStatuses);
    AppendChoices(script, "relEventTypes", kEventTypes);
    AppendChoices(script, "relEventStatuses", kEventStatuses);
    script.AppendText(kRowScript);
    page.AddScript(script.Text());
}
