#include "crm/records/ItemDeletes.h"

#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "quarn/store/LRecord.h"

namespace {

bool DeleteFromFolder(const wchar_t* folder, const wchar_t* id) {
    if (!id || !IsSafeRecordId(id) || !LRecord::Exists(folder, id))
        return false;
    return LRecord::Delete(folder, id);
}

} // namespace

bool DeleteTodoRecord(const wchar_t* id, const BusinessOptions& options) {
    wchar_t folder[260];
    return DeleteFromFolder(GetTodosFolder(options, folder), id);
}

bool DeleteEventRecord(const wchar_t* id, const BusinessOptions& options) {
    wchar_t folder[260];
    return DeleteFromFolder(GetCalendarNotesFolder(options, folder), id);
}
