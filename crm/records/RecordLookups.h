#pragma once
// Names and look-ups across the record kinds. Look-ups of missing records give empty texts and
// never fail; names and ids are compared exactly. Where two records have the same name the
// first in folder order wins. Ids and names are at most 259 characters; outputs are 260.
// While a refresh of the desktop runs (RecordNameCache.h), the lists of names, the names by
// id and the salespeople come from the names kept for it; finding an id by name, which
// decides what is saved, always reads the files.

class BusinessOptions;
class CachedRecordNames;
class LRecord;
class LStringList;

// "%s %s %s" of salutation, first and last name with the blanks at both ends removed (inner
// double blanks stay).
void GetContactFullName(const LRecord& contact, wchar_t* out);
void GetLeadFullName(const LRecord& lead, wchar_t* out);

// Accounts.
void FindAccountIdByName(const BusinessOptions& options, const wchar_t* name, wchar_t* out);
void GetAccountNameById(const BusinessOptions& options, const wchar_t* id, wchar_t* out);
bool AccountNameExists(const wchar_t* accountsFolder, const wchar_t* name);
// An empty entry, then every account name in folder order.
void ListAccountNames(const BusinessOptions& options, LStringList& out);

// Contacts (by display name).
void GetContactNameById(const BusinessOptions& options, const wchar_t* id, wchar_t* out);
void FindContactIdByName(const BusinessOptions& options, const wchar_t* name, wchar_t* out);
void ListContactNames(const BusinessOptions& options, LStringList& out);
// Starts reading the account and contact names for the running refresh on threads of their
// own (see StartReadingRecordNames), with the naming the look-ups here use.
void StartReadingAccountAndContactNames(const BusinessOptions& options);

// The own company: Misc\Company Name ("[Change the company name]" when absent) into out;
// true when the record holds a name. Its account is the one with exactly that name.
bool GetOwnCompanyName(const BusinessOptions& options, wchar_t* out);
void FindOwnCompanyAccountId(const BusinessOptions& options, wchar_t* out);
// An empty entry, then the display names of the own company's contacts (the salespeople).
void ListOwnCompanyContactNames(const BusinessOptions& options, LStringList& out);
// A salesperson typed into an "AssignedTo" field joins the own company: when the name is not
// empty, the company name is set, its account exists and none of its contacts has that display
// name (in any case), a contact of that first name is created in the account with the
// company's address. True when created.
bool AddOwnCompanyContact(const BusinessOptions& options, const wchar_t* firstName);

// Leads (by full name).
void GetLeadNameById(const BusinessOptions& options, const wchar_t* id, wchar_t* out);
void GetLeadIdByName(const BusinessOptions& options, const wchar_t* name, wchar_t* out);

// The owner kinds of to-dos, events and notes: 1 "Account", 2 "Contact", 3 "Lead"; "" and 0
// for anything else.
const wchar_t* GetRelatedTypeName(int type);
int ParseRelatedTypeName(const wchar_t* text);
// The owner's name by id, and its id by name; empty for other types or a missing record.
void GetRelatedItemName(const BusinessOptions& options, int type, const wchar_t* id, wchar_t* out);
void GetRelatedItemId(const BusinessOptions& options, int type, const wchar_t* name, wchar_t* out);

// The names kept for the running refresh of the accounts, contacts or leads table (given by
// its table name); null outside a refresh and for other tables.
const CachedRecordNames* FindCachedNames(const BusinessOptions& options, const wchar_t* table);

// A record id that may be part of a folder path: not empty, no path separator, ':' or "..".
// Ids come from file names, which another program may have chosen.
bool IsSafeRecordId(const wchar_t* id);
