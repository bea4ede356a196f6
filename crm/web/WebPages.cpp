#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/WebPages.h"

#include "crm/web/EntityListWebPage.h"
#include "crm/web/LogonPages.h"
#include "crm/web/PasswordPages.h"
#include "crm/web/RecordPages.h"
#include "crm/web/WebAccess.h"
#include "crm/web/WebActions.h"
#include "quarn/web/LWebSession.h"
#include "quarn/web/LWebletPage.h"
#include "quarn/web/WebPageRegistry.h"

namespace {

WebRecordPageHandlers g_recordPages;

void HandleMissingPage(WebRequest& request) {
    if (!CheckSession(request))
        return;
    WriteActionPageHeader(request);
    request.Printf(L"<center>%H</center>", L"This feature is not available in this build.");
    LWebletPage::WriteFooter(request);
}

#define CORVANE_RECORD_PAGE(name, member)                                                          \
    void name(WebRequest& request) {                                                               \
        (g_recordPages.member ? g_recordPages.member : HandleMissingPage)(request);                \
    }
CORVANE_RECORD_PAGE(HandleAccountPage, account)
CORVANE_RECORD_PAGE(HandleContactPage, contact)
CORVANE_RECORD_PAGE(HandleLeadPage, lead)
CORVANE_RECORD_PAGE(HandleTodoPage, todo)
CORVANE_RECORD_PAGE(HandleEventPage, event)
#undef CORVANE_RECORD_PAGE

// saveItemDialogTab only touches the session, but it still needs a usable account.
void HandleSaveTab(WebRequest& request) {
    if (!IsLoggedOn(request) || !CheckWebAccess(request, WebPageAccess::Account)) {
        request.SendConstant(";");
        return;
    }
    HandleSaveItemDialogTab(request);
}

struct PageRow {
    const wchar_t* name;
    WebPageHandler handler;
};

const PageRow kPageTable[] = {
    {L"", HandleLogon},
    {L"logon", HandleLogon},
    {L"logoff", HandleLogoff},
    {L"chooseprofile", HandleChooseProfile},
    {L"main", HandleEntityList},
    {L"entities", HandleEntityList},
    {L"accountprop", HandleAccountPage},
    {L"contactprop", HandleContactPage},
    {L"leadprop", HandleLeadPage},
    {L"todoprop", HandleTodoPage},
    {L"eventprop", HandleEventPage},
    {L"accountdelete", HandleAccountDelete},
    {L"contactdelete", HandleContactDelete},
    {L"leaddelete", HandleLeadDelete},
    {L"tododelete", HandleTodoDelete},
    {L"eventdelete", HandleEventDelete},
    {L"leadconvert", HandleLeadConvert},
    {L"getTypeNameList", HandleGetTypeNameList},
    {L"openattachedfile", HandleOpenAttachedFile},
};

} // namespace

void SetWebRecordPageHandlers(const WebRecordPageHandlers& handlers) {
    g_recordPages = handlers;
}

void RegisterStartupWebPages() {
    RegisterWebPage(L"changepassword", HandleChangePassword);
    RegisterWebPage(L"changepasswordchanged", HandleChangePasswordDone);
    RegisterWebPage(L"logon", HandleLogon);
    RegisterWebPage(L"logoff", HandleLogoff);
    RegisterWebPage(L"lostpassword", HandleLostPassword);
    RegisterWebPage(L"lostpasswordsent", HandleLostPasswordSent);
    RegisterWebPage(L"saveItemDialogTab", HandleSaveTab);
    RegisterWebPage(L"uploadProgress", HandleUploadProgress);
    const PageRow recordPages[] = {{L"accountprop", HandleAccountPage},
                                   {L"contactprop", HandleContactPage},
                                   {L"eventprop", HandleEventPage},
                                   {L"leadprop", HandleLeadPage}};
    for (const PageRow& row : recordPages) {
        RegisterRawPostWebPage(row.name, row.handler);
        RegisterWebPage(row.name, row.handler);
    }
}

void RegisterWebPageTable() {
    for (const PageRow& row : kPageTable)
        RegisterWebPage(row.name, row.handler);
}

void InstallWebPages() {
    InstallWebRecordPages();
    InstallWebSessionStore();
    InstallWebAccessCheck();
    InstallWebPageRegistry(RegisterWebPageTable);
    RegisterStartupWebPages();
}
