#pragma once
// Turns the contact records that farlink.dll filled into contacts of the active business.

class BusinessOptions;

// Creates one contact per record whose full name (field 0, blanks at both ends removed) is
// not empty and not the full name of a contact of the business or of one created before it
// (compared exactly). Answers the number of contacts saved; a contact whose save fails is not
// counted and not kept for a later save.
int CreateImportedContacts(const BusinessOptions& options, const wchar_t* records, int count);
