#pragma once
// Deleting an account, a contact or a lead together with the notes (and their attachments),
// to-dos and events attached to it. Related items are deleted only after the owner was; one
// that cannot be deleted is skipped. Links from other records to the deleted one are cleared,
// so that a record created later under the freed number does not inherit them.

class BusinessOptions;

// False when the id is empty, the record is missing or cannot be deleted, or it is the own
// company's account. Contacts of the account are kept, without the link to it.
bool DeleteAccount(const BusinessOptions& options, const wchar_t* id);
// The same for a contact; accounts that had it as primary contact lose that link.
bool DeleteContactWithRelatedItems(const BusinessOptions& options, const wchar_t* id);
bool DeleteLeadAndRelated(const BusinessOptions& options, const wchar_t* id);
// Deletes every note, to-do and event whose related-to type is type and whose related-to id
// equals id in any case.
void DeleteRelatedItems(const BusinessOptions& options, int type, const wchar_t* id);
