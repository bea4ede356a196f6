#pragma once
// The table folders of the active business, each created when missing. Outputs are 260
// characters; each answers out.

class BusinessOptions;

wchar_t* GetAccountsFolder(const BusinessOptions& options, wchar_t* out);
wchar_t* GetContactsFolder(const BusinessOptions& options, wchar_t* out);
wchar_t* GetLeadsFolder(const BusinessOptions& options, wchar_t* out);
wchar_t* GetTodosFolder(const BusinessOptions& options, wchar_t* out);
wchar_t* GetCalendarNotesFolder(const BusinessOptions& options, wchar_t* out);
wchar_t* GetNotesFolder(const BusinessOptions& options, wchar_t* out);
wchar_t* GetMiscFolder(const BusinessOptions& options, wchar_t* out);
