#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/ReferToControls.h"

#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "crm/web/RecordFormPage.h"
#include "quarn/base/LStringList.h"
#include "quarn/store/LRecordIterator.h"

namespace {

const wchar_t* const kTypeNames[] = {L"", L"Account", L"Contact", L"Lead"};

const char kReferToScript[] =
    "function trimAll(s) {return s.replace(/^\\s+|\\s+$/g, '');}\n"
    "function initAJAXRequest() {return new XMLHttpRequest();}\n"
    "function updateNameList(text) {var s = document.getElementById('106');if (!s) return;"
    "while (s.options.length) s.remove(0);var o = document.createElement('option');o.value = "
    "'0$';s.appendChild(o);var names = text.split(',');var n = 0;for (var i = 0; i < "
    "names.length; i++) {var name = trimAll(names[i]);if (!name) continue;n++;o = "
    "document.createElement('option');o.value = n + '$' + name;o.textContent = name;"
    "s.appendChild(o);}}\n"
    "function doChangeAccountType(select) {var type = select.options[select.selectedIndex]."
    "text;var r = initAJAXRequest();r.open('GET', 'getTypeNameList?type=' + "
    "encodeURIComponent(type), true);r.onreadystatechange = function() {if (r.readyState == 4 "
    "&& r.status == 200) updateNameList(r.responseText);};r.send(null);}\n";

} // namespace

void AddReferToScript(RecordFormPage& page) {
    page.AddScript(kReferToScript);
}

void LoadReferTo(RecordFormPage& page, const LRecord& record, const wchar_t* typeField,
                 const wchar_t* idField) {
    int type = record.GetInt(typeField, 0);
    wchar_t id[260], name[260];
    record.GetString(id, idField, L"");
    GetRelatedItemName(page.Business(), type, id, name);
    page.ShowSelectText(kReferToTypeControl, GetRelatedTypeName(type));
    page.ShowSelectText(kReferToNameControl, name);
}

void WriteReferToSelects(RecordFormPage& page) {
    page.WriteSelect(kReferToTypeControl, L"Refer to Type:", kTypeNames, 4,
                     L"onchange='doChangeAccountType(this);'");
    WriteReferToNameSelect(page, page.Business(), page.GetSelectText(kReferToTypeControl));
}

void WriteReferToNameSelect(RecordFormPage& page, const BusinessOptions& business,
                            const wchar_t* typeName) {
    LStringList names;
    switch (ParseRelatedTypeName(typeName)) {
    case kRelatedAccount:
        ListAccountNames(business, names);
        break;
    case kRelatedContact:
        ListContactNames(business, names);
        break;
    case kRelatedLead: {
        names.Add(L"");
        wchar_t folder[260], name[260];
        for (LRecordIterator it(GetLeadsFolder(business, folder)); it.current.IsBound();
             it.Next()) {
            GetLeadFullName(it.current, name);
            names.Add(name);
        }
        break;
    }
    default:
        names.Add(L"");
    }
    page.WriteNameSelect(kReferToNameControl, L"Refer to Name:", names);
}

void StoreReferTo(const RecordFormPage& page, LRecord& record, const wchar_t* typeField,
                  const wchar_t* idField) {
    if (!page.Changed(kReferToTypeControl, FieldKind::Select) &&
        !page.Changed(kReferToNameControl, FieldKind::Select))
        return;
    int type = ParseRelatedTypeName(page.GetSelectText(kReferToTypeControl));
    wchar_t id[260];
    GetRelatedItemId(page.Business(), type, page.GetSelectText(kReferToNameControl), id);
    record.SetInt(typeField, type);
    record.SetString(idField, id);
}
