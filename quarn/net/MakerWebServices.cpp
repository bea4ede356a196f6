#include "quarn/net/MakerWebServices.h"

#include "quarn/base/LString.h"

#include <cwchar>

#define CORVANE_WIDEN2(x) L##x
#define CORVANE_WIDEN(x) CORVANE_WIDEN2(x)

#ifndef CORVANE_MAKER_HOST
#define CORVANE_MAKER_HOST "www.vantorsoftware.com"
#endif
#ifndef CORVANE_NOTIFY_HOST
#define CORVANE_NOTIFY_HOST "notify.vantorsoftware.com"
#endif
#ifndef CORVANE_MAKER_MAIL_DOMAIN
#define CORVANE_MAKER_MAIL_DOMAIN "vantorsoftware.com"
#endif

namespace {

const MakerWebHosts kBuildHosts = {CORVANE_WIDEN(CORVANE_MAKER_HOST),
                                   CORVANE_WIDEN(CORVANE_NOTIFY_HOST),
                                   CORVANE_WIDEN(CORVANE_MAKER_MAIL_DOMAIN)};
const MakerWebHosts* g_hosts = &kBuildHosts;

void HostUrl(LString& out, const wchar_t* host, const wchar_t* path) {
    out.Assign(L"http://");
    out.Append(host);
    if (path[0] != L'/')
        out.AppendChar(L'/');
    out.Append(path);
}

} // namespace

const MakerWebHosts& GetMakerWebHosts() {
    return *g_hosts;
}

void SetMakerWebHosts(const MakerWebHosts* hosts) {
    g_hosts = hosts ? hosts : &kBuildHosts;
}

void MakerSiteAddress(LString& out) {
    out.Assign(L"http://");
    out.Append(g_hosts->mainHost);
}

void MakerVersionFileUrl(LString& out) {
    HostUrl(out, g_hosts->mainHost, L"/versions/corvane.txt");
}

void MakerNotificationsUrl(LString& out) {
    HostUrl(out, g_hosts->notifyHost, L"/components/notifications/corvane.txt");
}

void MakerComponentUrl(LString& out, const wchar_t* setupName, bool fromNotifyHost) {
    HostUrl(out, fromNotifyHost ? g_hosts->notifyHost : g_hosts->mainHost, L"/components/");
    out.Append(setupName);
    out.Append(L".exe");
}

void MakerPingUrl(LString& out, int port) {
    HostUrl(out, g_hosts->mainHost, L"/cgi-bin/pingme.exe");
    if (port != 0) {
        wchar_t query[32];
        swprintf(query, 32, L"?port=%d", port);
        out.Append(query);
    }
}

void MakerReportUrl(LString& out) {
    HostUrl(out, g_hosts->mainHost, L"/cgi-bin/report.exe");
}

void MakerPageUrl(LString& out, const wchar_t* path, const wchar_t* query) {
    HostUrl(out, g_hosts->mainHost, path);
    if (query && query[0]) {
        out.AppendChar(L'?');
        out.Append(query);
    }
}

void MakerSmtpTestAddress(LString& out) {
    out.Assign(L"smtptest@");
    out.Append(g_hosts->mailDomain);
}
