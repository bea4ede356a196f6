#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/WebAccess.h"

#include "crm/business/BusinessFolders.h"
#include "crm/business/BusinessOptions.h"
#include "crm/web/CompanyProfiles.h"
#include "crm/web/WebAccounts.h"
#include "quarn/store/LRecord.h"
#include "quarn/web/LWebSession.h"
#include "quarn/web/LWebletPage.h"

namespace {

bool AccessAllowed(WebRequest& request, WebPageAccess access) {
    LWebSession* session = RequestSession(request);
    if (!session || !session->IsLoggedOn())
        return false;
    LRecord account;
    if (!OpenWebAccount(session->Get(kSessionUserKey), account) || !IsWebAccountEnabled(account))
        return false;
    if (access == WebPageAccess::Account)
        return true;
    const wchar_t* folder = session->Get(kSessionProfileKey);
    if (!IsCompanyProfileFolder(folder))
        return false;
    wchar_t name[260];
    GetBusinessName(folder, name);
    return IsProfileAllowed(account, name);
}

class AccountAccessCheck : public LWebAccessCheck {
public:
    bool CheckAccess(WebRequest& request, WebPageAccess access) override {
        return AccessAllowed(request, access);
    }
};

} // namespace

void InstallWebAccessCheck() {
    static AccountAccessCheck check;
    SetWebAccessCheck(&check);
}

bool CheckListPageAccess(WebRequest& request) {
    if (AccessAllowed(request, WebPageAccess::Business))
        return true;
    if (LWebSession* session = RequestSession(request))
        session->End();
    request.Redirect(L"logon");
    return false;
}

int GetRequestPrivileges(WebRequest& request) {
    LWebSession* session = RequestSession(request);
    LRecord account;
    if (!session || !OpenWebAccount(session->Get(kSessionUserKey), account))
        return kWebPrivilegeViewer;
    return GetWebPrivileges(account);
}

bool IsViewer(WebRequest& request) {
    return GetRequestPrivileges(request) == kWebPrivilegeViewer;
}

void OpenSessionBusiness(WebRequest& request, BusinessOptions& options) {
    LWebSession* session = RequestSession(request);
    options.SetFolder(session ? session->Get(kSessionProfileKey) : L"");
}
