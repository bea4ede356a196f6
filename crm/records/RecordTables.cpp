#include "crm/records/RecordTables.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"

wchar_t* GetAccountsFolder(const BusinessOptions& options, wchar_t* out) {
    return options.TableFolder(out, kAccountsTable);
}

wchar_t* GetContactsFolder(const BusinessOptions& options, wchar_t* out) {
    return options.TableFolder(out, kContactsTable);
}

wchar_t* GetLeadsFolder(const BusinessOptions& options, wchar_t* out) {
    return options.TableFolder(out, kLeadsTable);
}

wchar_t* GetTodosFolder(const BusinessOptions& options, wchar_t* out) {
    return options.TableFolder(out, kTodosTable);
}

wchar_t* GetCalendarNotesFolder(const BusinessOptions& options, wchar_t* out) {
    return options.TableFolder(out, kCalendarNotesTable);
}

wchar_t* GetNotesFolder(const BusinessOptions& options, wchar_t* out) {
    return options.TableFolder(out, kNotesTable);
}

wchar_t* GetMiscFolder(const BusinessOptions& options, wchar_t* out) {
    return options.TableFolder(out, kMiscTable);
}
