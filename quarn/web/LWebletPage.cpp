#include "quarn/web/LWebletPage.h"

#include "quarn/base/TextConvert.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/web/HttpAnswers.h"
#include "quarn/web/LWebSession.h"
#include "quarn/web/WebRequest.h"
#include "quarn/web/WebScriptText.h"

#include <cstring>
#include <cwchar>

namespace {

LWebAccessCheck* g_accessCheck = nullptr;

const char kHtmlAnswerStart[] =
    "HTTP/1.1 200 OK\r\nConnection: close\r\nCache-Control: no-cache\r\nContent-Type: "
    "text/html; charset=utf-8\r\n" HTTP_NOSNIFF_LINE "\r\n<html><head><title>Corvane";
const char kStyleSheets[] =
    "</title><link href=s.css type='text/css' rel=stylesheet><link href=print.css "
    "type='text/css' media=print rel=stylesheet>";
const char kPlainAnswerHeader[] =
    "HTTP/1.1 200 OK\r\nConnection: close\r\nCache-Control: "
    "no-cache\r\nContent-Type: text/plain\r\n" HTTP_NOSNIFF_LINE "\r\n";
const char kXmlAnswerHeader[] =
    "HTTP/1.1 200 OK\r\nConnection: close\r\nCache-Control: "
    "no-cache\r\nContent-Type: text/xml; charset=utf-8\r\n" HTTP_NOSNIFF_LINE "\r\n";
const char kEventListenerScript[] =
    "<script type='text/javascript'>function LAddEventListener(obj, evName, handler) {"
    "if (typeof handler == 'string') {var code = handler; handler = function(evt) "
    "{eval(code);};}if (evName.substring(0, 2) == 'on') evName = evName.substring(2);"
    "if (obj.addEventListener) obj.addEventListener(evName, handler, false);"
    "else if (obj.attachEvent) obj.attachEvent('on' + evName, handler);}</script>";
const wchar_t kExpiredText[] = L"<center>Your session is expired. Please <a "
                               L"href=\"logon\"><b>Click Here</b></a> to relogin.</center>";

} // namespace

void SetWebAccessCheck(LWebAccessCheck* check) {
    g_accessCheck = check;
}

bool CheckWebAccess(WebRequest& request, WebPageAccess access) {
    return !g_accessCheck || g_accessCheck->CheckAccess(request, access);
}

LWebletDocument::LWebletDocument(WebRequest& request) : m_request(request) {
    request.parameters.SerializeForm(m_requestForm);
}

bool LWebletDocument::RequireLogon() {
    if (!IsLoggedOn(m_request)) {
        LString target;
        MakeLogonRedirectTarget(m_request.pageName, m_requestForm.Text(), target);
        m_request.Redirect(target.Text());
        return false;
    }
    if (!CheckWebAccess(m_request, m_access)) {
        m_request.session->End();
        m_request.Redirect(L"logon");
        return false;
    }
    return true;
}

LWebletPage::LWebletPage(WebRequest& request) : LWebletDocument(request) {}

LWebletPage::~LWebletPage() {
    while (AjaxControl* control = m_ajaxControls) {
        m_ajaxControls = control->next;
        delete control;
    }
}

void LWebletPage::SetTitle(const wchar_t* title) {
    if (m_title.IsEmpty())
        m_title.Assign(title);
}

void LWebletPage::SetNavLinks(const WebNavLink* links, size_t count) {
    for (size_t i = 0; i < count; ++i)
        m_navLinks.AppendFormatEscaped(L"<a href='%H' class=toptext%s>%H</a>&nbsp;&nbsp;",
                                       links[i].url, links[i].newWindow ? L" target=_blank" : L"",
                                       links[i].text);
}

void LWebletPage::IncludeScriptFile(const wchar_t* fileName) {
    for (size_t i = 0; i < m_scriptFiles.Count(); ++i)
        if (wcscmp(m_scriptFiles.Item(i), fileName) == 0)
            return;
    m_scriptFiles.Add(fileName);
    m_request.Printf(L"<script type='text/javascript' src='%H'></script>", fileName);
}

void LWebletPage::AddScript(const char* utf8) {
    if (m_hasScript && strstr(m_script.Text(), utf8))
        return;
    m_script.AppendText(utf8);
    m_hasScript = true;
}

void LWebletPage::AddScriptFormat(const wchar_t* format, ...) {
    LByteBuffer text;
    va_list args;
    va_start(args, format);
    text.FormatWideV(format, args);
    va_end(args);
    AddScript(text.Text());
}

void LWebletPage::RegisterAjaxControl(const wchar_t* idText, const wchar_t* eventName,
                                      const wchar_t* argumentIds) {
    auto* control =
        new AjaxControl{m_ajaxControls, LString(idText), LString(eventName), LString(argumentIds)};
    m_ajaxControls = control;
}

bool LWebletPage::IsAjaxRequest() const {
    return m_request.parameters.Get(L"isComAJAX", L"")[0] == L'1' &&
           m_request.parameters.Get(L"MainControlId", L"")[0] != 0;
}

void LWebletPage::WritePlainAnswerHeader() {
    m_request.SendConstant(kPlainAnswerHeader);
}

void LWebletPage::AnswerAjax() {
    WritePlainAnswerHeader();
    const wchar_t* idText = m_request.parameters.Get(L"MainControlId", L"");
    OnAjax(static_cast<int>(wcstol(idText, nullptr, 10)), idText);
}

void LWebletPage::OnAjax(int, const wchar_t*) {}

void LWebletPage::GetControlScript(LByteBuffer& out, int, const wchar_t*) {
    out.Clear();
}

void LWebletPage::WriteTextInputCell(int controlId, const wchar_t* label, const wchar_t* value,
                                     const wchar_t* tooltip) {
    m_request.Printf(L"%H</td><td><input type=text name=%d id=%d value='%H' maxlength=15 size=15 "
                     L"style='font-family: Arial,sans-serif; font-size: 10pt;' title='%H'>",
                     label, controlId, controlId, value, tooltip);
}

void LWebletPage::Navigate(const wchar_t* url) {
    m_request.Redirect(url);
}

void LWebletPage::WriteHead() {
    const wchar_t* user = m_request.session ? m_request.session->Get(kSessionUserKey) : L"";
    WriteHeader(m_request, m_title.Text(), m_navLinks.Text(), user, m_style.Text());
    m_request.SendConstant(kEventListenerScript);
}

void LWebletPage::WriteAjaxControlScripts() {
    if (!m_ajaxControls)
        return;
    LByteBuffer script;
    for (AjaxControl* control = m_ajaxControls; control; control = control->next) {
        const wchar_t* id = control->idText.Text();
        int controlId = static_cast<int>(wcstol(id, nullptr, 10));
        script.AppendText("registeredControl = document.getElementById('");
        AppendScriptString(script, id);
        script.AppendText("');\n");
        LByteBuffer own;
        GetControlScript(own, controlId, id);
        if (own.Length() > 0)
            script.AppendFormatWide(L"function JScript%s(evt) {%S\nreturn true;}\n", id,
                                    own.Text());
        script.AppendText("LAddEventListener(registeredControl, '");
        AppendScriptString(script, control->eventName.Text());
        script.AppendText("', function(evt) {if (!evt.target) evt.target = evt.srcElement;\n");
        if (own.Length() > 0)
            script.AppendFormatWide(L"if (!JScript%s(evt)) return;\n", id);
        script.AppendText("SimpleAjaxCall(document.location.pathname.substring(1), "
                          "'isComAJAX=1&MainControlId=");
        AppendScriptString(script, id);
        script.AppendText("&' + GetArg('");
        AppendScriptString(script, control->argumentIds.Text());
        script.AppendText("'), HandleAjaxJSReturn);\n});\n");
    }
    AddScript(script.Text());
}

void LWebletPage::WritePageScript() {
    if (!m_hasScript)
        return;
    m_request.SendConstant("<script type='text/javascript'><!--\n");
    m_request.Send(m_script.Text());
    m_request.SendConstant("\n//-->\n</script>");
}

void LWebletPage::Render() {
    if (!RequireLogon())
        return;
    if (IsAjaxRequest()) {
        AnswerAjax();
        return;
    }
    WriteHead();
    WriteAboveContent();
    bool msie = wcsstr(m_request.headers.Get(L"User-Agent", L""), L"MSIE") != nullptr;
    m_request.Printf(L"<div class=contenttable%s%s>", msie ? L" style='width:100%;'" : L"", L"");
    WriteBody();
    m_request.SendConstant("</div>");
    WriteAjaxControlScripts();
    WritePageScript();
    WriteFooter(m_request);
}

void LWebletPage::WriteHeader(WebRequest& request, const wchar_t* title, const wchar_t* navHtml,
                              const wchar_t* user, const char* style) {
    request.SendConstant(kHtmlAnswerStart);
    if (title && *title)
        request.Printf(L" - %H", title);
    request.SendConstant(kStyleSheets);
    if (style && *style)
        request.PrintfA("<style type='text/css'>%s</style>", style);
    request.SendConstant("</head><body><table class=headertable border=0>");
    request.Printf(L"<tr class=headerrow1 style='height: %spx'><td class=headerapp "
                   L"style='font-size: %spt; cursor: pointer; cursor: hand' "
                   L"onclick=\"document.location='main'\" title='Click to go to the Main "
                   L"Page'>%H</td>",
                   L"44", L"16", kWebProductName);
    request.Printf(L"<td class=headertitle>%H</td>", title ? title : L"");
    if (navHtml && *navHtml)
        request.Printf(L"<td class=headernavlinks>%s</td>", navHtml);
    LString site;
    MakerSiteAddress(site);
    request.Printf(L"</tr><tr class=headerrow2><td class=headercopyright colspan=2>Version %H "
                   L"&nbsp;<a href='%H' target=_blank>Vantor Software</a></td>",
                   kWebProductVersion, site.Text());
    if (user && *user)
        request.Printf(L"<td class=headeruser colspan=3>Logged on as %H</td>", user);
    request.SendConstant("</tr></table><br>");
}

void LWebletPage::WriteFooter(WebRequest& request) {
    request.SendConstant("</body></html>");
}

void LWebletXmlPage::Render() {
    if (!RequireLogon())
        return;
    m_request.SendConstant(kXmlAnswerHeader);
    WriteBody();
}

bool CheckSession(WebRequest& request, WebPageAccess access) {
    if (IsLoggedOn(request)) {
        if (CheckWebAccess(request, access))
            return true;
        request.session->End();
    }
    if (!request.parameters.Has(L"onok"))
        request.parameters.Set(L"onok", L"logon");
    if (!request.parameters.Has(L"oncancel"))
        request.parameters.Set(L"oncancel", L"logon");
    LWebletPage::WriteHeader(request, L"", L"", L"", "");
    request.Printf(L"%s", kExpiredText);
    LWebletPage::WriteFooter(request);
    return false;
}
