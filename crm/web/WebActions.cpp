#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/WebActions.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/ItemDeletes.h"
#include "crm/records/LeadConversion.h"
#include "crm/records/RecordDeletes.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "crm/web/NoteFiles.h"
#include "crm/web/WebAccess.h"
#include "quarn/base/LByteBuffer.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/web/HttpAnswers.h"
#include "quarn/web/LWebletPage.h"
#include "quarn/web/StaticFile.h"

#include <cwchar>

namespace {

const wchar_t kActionNavLinks[] =
    L"<a href='main' class=toptext>Main</a>&nbsp;|&nbsp;<a href='logoff' class=toptext>Log "
    L"Off</a>&nbsp;|&nbsp;<a href='help/index.html' class=toptext target=_blank>Help</a>";

using DeleteOperation = bool (*)(const BusinessOptions& options, const wchar_t* id);

bool DeleteTodo(const BusinessOptions& options, const wchar_t* id) {
    return DeleteTodoRecord(id, options);
}

bool DeleteEvent(const BusinessOptions& options, const wchar_t* id) {
    return DeleteEventRecord(id, options);
}

void HandleDelete(WebRequest& request, const wchar_t* pageName, const wchar_t* returnTarget,
                  DeleteOperation operation, bool reportsFailure) {
    if (!CheckSession(request))
        return;
    if (IsViewer(request)) {
        request.Redirect(returnTarget);
        return;
    }
    LByteBuffer form;
    request.parameters.SerializeForm(form);
    LString parameters;
    parameters.AssignUtf8(form.Text());
    if (ConfirmDelete(request, pageName, returnTarget, parameters.Text()))
        return;
    BusinessOptions options;
    OpenSessionBusiness(request, options);
    LString id(request.parameters.Get(L"id", L""));
    if (operation(options, id.Text()) || !reportsFailure) {
        request.Redirect(returnTarget);
        return;
    }
    WriteActionPageHeader(request);
    request.Printf(L"<center><font color=#a00000>\"%H\"</font><p><a href=\"%H\">Return</a><p>"
                   L"</center>",
                   L"Error deleting the account. Note that deleting the default business account "
                   L"is not allowed.",
                   returnTarget);
    LWebletPage::WriteFooter(request);
}

void AppendName(int type, const LRecord& record, LString& out) {
    wchar_t name[260];
    if (type == kRelatedAccount)
        record.GetString(name, kAccountName, L"");
    else if (type == kRelatedContact)
        GetContactFullName(record, name);
    else
        GetLeadFullName(record, name);
    out.Append(name);
    out.AppendChar(L',');
}

} // namespace

void WriteActionPageHeader(WebRequest& request) {
    LWebletPage::WriteHeader(request, L"", kActionNavLinks, L"", "");
}

bool ConfirmDelete(WebRequest& request, const wchar_t* pageName, const wchar_t* returnTarget,
                   const wchar_t* parameterText) {
    if (*request.parameters.Get(L"confirmed", L""))
        return false;
    LString yes;
    yes.FormatEscaped(L"%s?id=%U&confirmed=yes&%s", pageName, request.parameters.Get(L"id", L""),
                      parameterText);
    WriteActionPageHeader(request);
    request.Printf(L"<center><font color=#a00000> %H</font><p><a href=\"%H\">Yes</a><br><a "
                   L"href=\"%H\">No</a><p></center>",
                   L"Are you sure you want to delete the selected item?", yes.Text(), returnTarget);
    LWebletPage::WriteFooter(request);
    return true;
}

void HandleAccountDelete(WebRequest& request) {
    HandleDelete(request, L"accountdelete", L"main?type=1", DeleteAccount, true);
}

void HandleContactDelete(WebRequest& request) {
    HandleDelete(request, L"contactdelete", L"main?type=2", DeleteContactWithRelatedItems, false);
}

void HandleLeadDelete(WebRequest& request) {
    HandleDelete(request, L"leaddelete", L"main?type=3", DeleteLeadAndRelated, false);
}

void HandleTodoDelete(WebRequest& request) {
    HandleDelete(request, L"tododelete", L"main?type=4", DeleteTodo, false);
}

void HandleEventDelete(WebRequest& request) {
    HandleDelete(request, L"eventdelete", L"main?type=5", DeleteEvent, false);
}

void HandleLeadConvert(WebRequest& request) {
    if (!CheckSession(request))
        return;
    LString returnTarget;
    returnTarget.FormatEscaped(L"main?type=%U", request.parameters.Get(L"type", L"3"));
    if (IsViewer(request)) {
        request.Redirect(returnTarget.Text());
        return;
    }
    BusinessOptions options;
    OpenSessionBusiness(request, options);
    wchar_t result[kConvertResultSize] = {};
    ConvertLead(options, request.parameters.Get(L"id", L""), result);
    WriteActionPageHeader(request);
    request.Printf(L"<center><font color=#a00000> %H</font><p><a href=\"%H\">Ok</a><br><p>"
                   L"</center>",
                   result, returnTarget.Text());
    LWebletPage::WriteFooter(request);
}

void HandleGetTypeNameList(WebRequest& request) {
    if (!CheckSession(request))
        return;
    int type = ParseRelatedTypeName(request.parameters.Get(L"type", L""));
    BusinessOptions options;
    OpenSessionBusiness(request, options);
    LString names;
    wchar_t folder[260] = {};
    if (type == kRelatedAccount)
        GetAccountsFolder(options, folder);
    else if (type == kRelatedContact)
        GetContactsFolder(options, folder);
    else if (type == kRelatedLead)
        GetLeadsFolder(options, folder);
    if (folder[0])
        for (LRecordIterator it(folder); it.current.IsBound(); it.Next())
            AppendName(type, it.current, names);
    LByteBuffer answer;
    answer.AppendText("HTTP/1.1 200 OK\r\nConnection: close\r\nCache-Control: "
                      "no-cache\r\nContent-Type: text/plain; charset=utf-8\r\n" HTTP_NOSNIFF_LINE
                      "\r\n ");
    answer.AppendWideAsUtf8(names.Text());
    answer.Terminate();
    request.Send(answer.Text());
}

void HandleOpenAttachedFile(WebRequest& request) {
    if (!CheckSession(request))
        return;
    const wchar_t* file = request.parameters.Get(L"file", L"");
    if (!*file)
        return;
    BusinessOptions options;
    OpenSessionBusiness(request, options);
    wchar_t path[MAX_PATH];
    if (!IsServableNoteFile(options, file, path)) {
        request.SendConstant(kHttpNotFound);
        return;
    }
    // Always a download: an uploaded page or script must never run in the site's origin.
    ServeDownload(request, path);
}
