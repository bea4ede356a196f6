#pragma once
// The web actions: delete a record after a confirmation page, convert a lead, the names of
// all accounts, contacts or leads for the browser's script, and a note's attached file. Each
// checks the session and the account's rights first; a Viewer changes nothing.

struct WebRequest;

void HandleAccountDelete(WebRequest& request);
void HandleContactDelete(WebRequest& request);
void HandleLeadDelete(WebRequest& request);
void HandleTodoDelete(WebRequest& request);
void HandleEventDelete(WebRequest& request);
void HandleLeadConvert(WebRequest& request);
void HandleGetTypeNameList(WebRequest& request);
void HandleOpenAttachedFile(WebRequest& request);

// Writes the confirmation page unless "confirmed" is set; true when it did.
bool ConfirmDelete(WebRequest& request, const wchar_t* pageName, const wchar_t* returnTarget,
                   const wchar_t* parameterText);
// The action pages' header: no title, no user, the links Main, Log Off and Help.
void WriteActionPageHeader(WebRequest& request);
