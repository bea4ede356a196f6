#pragma once
// The maker's web services: their hosts are settings of the build (CORVANE_MAKER_HOST,
// CORVANE_NOTIFY_HOST, CORVANE_MAKER_MAIL_DOMAIN may be defined by the build; a test or a
// distributor points them elsewhere with SetMakerWebHosts). Each service's URL is built here so
// that no caller writes a host of its own. Every caller tolerates a missing or failing service.

class LString;

struct MakerWebHosts {
    const wchar_t* mainHost;   // the web site and most services, e.g. "www.example.com"
    const wchar_t* notifyHost; // notices and the first source of component installers
    const wchar_t* mailDomain; // the domain of the SMTP test recipient
};

// The hosts in effect (the build's unless replaced).
const MakerWebHosts& GetMakerWebHosts();
// Replaces the hosts (the texts must outlive their use); null restores the build's.
void SetMakerWebHosts(const MakerWebHosts* hosts);

// "http://" + main host, without a trailing slash.
void MakerSiteAddress(LString& out);
// Version file "/versions/corvane.txt" (keys "version=", "info=", "download=").
void MakerVersionFileUrl(LString& out);
// Notices "/components/notifications/corvane.txt".
void MakerNotificationsUrl(LString& out);
// Component installer "/components/%s.exe" on the notification host (first) or the main host.
void MakerComponentUrl(LString& out, const wchar_t* setupName, bool fromNotifyHost);
// Reachability test "/cgi-bin/pingme.exe", with "?port=%d" when port is not 0.
void MakerPingUrl(LString& out, int port);
// Reports "/cgi-bin/report.exe" (POST of a URL-form body).
void MakerReportUrl(LString& out);
// A page of the site opened in the browser: the path ("software/bug.html", "/kb/12.html" ...)
// on the main host, with its query when given.
void MakerPageUrl(LString& out, const wchar_t* path, const wchar_t* query);
// The address the SMTP settings test offers in RCPT TO (no mail is delivered to it).
void MakerSmtpTestAddress(LString& out);
