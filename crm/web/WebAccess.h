#pragma once
// The rights of a web request, checked on every request of every page and action: the
// session's account must exist and be enabled, and where a page works in a business, the
// session's business must be one the account may still open. Viewers may look but not change.

class BusinessOptions;
struct WebRequest;

// Attaches the check to the page framework.
void InstallWebAccessCheck();
// The list page's check: on any failure the session is ended and the browser sent to "logon".
bool CheckListPageAccess(WebRequest& request);
// "Privilegies" of the session's account (a missing account counts as Viewer).
int GetRequestPrivileges(WebRequest& request);
bool IsViewer(WebRequest& request);
// The session's business ("profile") into options.
void OpenSessionBusiness(WebRequest& request, BusinessOptions& options);
