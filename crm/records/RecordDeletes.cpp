#include "crm/records/RecordDeletes.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/NoteAttachments.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RelatedItems.h"
#include "crm/records/RecordTables.h"
#include "quarn/store/LRecord.h"
#include "quarn/store/LRecordIterator.h"

#include <cwchar>

namespace {

bool DeleteOwner(const wchar_t* folder, const wchar_t* id) {
    return id && id[0] && LRecord::Exists(folder, id) && LRecord::Delete(folder, id);
}

// Empties field in every record of folder whose value equals id in any case.
void ClearLinks(const wchar_t* folder, const wchar_t* field, const wchar_t* id) {
    wchar_t value[kRecordIdSize];
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        it.current.GetString(value, field, L"");
        if (value[0] && _wcsicmp(value, id) == 0)
            it.current.SetString(field, L"");
    }
}

} // namespace

void DeleteRelatedItems(const BusinessOptions& options, int type, const wchar_t* id) {
    for (const RelatedTable& table : kRelatedTables) {
        wchar_t folder[kRecordIdSize];
        options.TableFolder(folder, table.name);
        LRecordIterator it(folder);
        while (it.current.IsBound()) {
            if (!IsRelatedTo(it.current, table, type, id)) {
                it.Next();
                continue;
            }
            if (table.isNotes)
                DeleteNoteAttachments(options, it.current);
            if (!it.DeleteCurrent(folder))
                it.Next();
        }
    }
}

bool DeleteAccount(const BusinessOptions& options, const wchar_t* id) {
    if (!id || !id[0])
        return false;
    wchar_t own[kRecordIdSize], folder[kRecordIdSize];
    FindOwnCompanyAccountId(options, own);
    if (own[0] && wcscmp(own, id) == 0)
        return false;
    if (!DeleteOwner(GetAccountsFolder(options, folder), id))
        return false;
    DeleteRelatedItems(options, kRelatedAccount, id);
    ClearLinks(GetContactsFolder(options, folder), kContactAccountID, id);
    return true;
}

bool DeleteContactWithRelatedItems(const BusinessOptions& options, const wchar_t* id) {
    wchar_t folder[kRecordIdSize];
    if (!DeleteOwner(GetContactsFolder(options, folder), id))
        return false;
    DeleteRelatedItems(options, kRelatedContact, id);
    ClearLinks(GetAccountsFolder(options, folder), kPrimaryContactID, id);
    return true;
}

bool DeleteLeadAndRelated(const BusinessOptions& options, const wchar_t* id) {
    wchar_t folder[kRecordIdSize];
    if (!DeleteOwner(GetLeadsFolder(options, folder), id))
        return false;
    DeleteRelatedItems(options, kRelatedLead, id);
    return true;
}
