#pragma once
// The page classes of the web interface. A handler builds a page object on its stack, runs it
// and destroys it; the page writes the whole HTTP answer: header, HTML head, the banner with
// the navigation links, the content and the scripts. LWebletDocument is the root,
// LWebletPage the HTML page, LWebletXmlPage an XML answer; forms are in LWebletFormPage.h.

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/LStringList.h"

struct WebRequest;

// What a page needs besides a session. The access check (attached by the application) runs
// on every request of every page and action: the web account must exist and be enabled, and
// for Business a chosen business must still be allowed.
enum class WebPageAccess { Account, Business };

class LWebAccessCheck {
public:
    virtual ~LWebAccessCheck() = default;
    virtual bool CheckAccess(WebRequest& request, WebPageAccess access) = 0;
};
void SetWebAccessCheck(LWebAccessCheck* check);
// True when no check is attached or the attached one passes.
bool CheckWebAccess(WebRequest& request, WebPageAccess access);

// The product name and version in the banner.
inline constexpr wchar_t kWebProductName[] = L"Corvane";
inline constexpr wchar_t kWebProductVersion[] = L"3.01";

struct WebNavLink {
    const wchar_t* url;
    const wchar_t* text;
    bool newWindow;
};

class LWebletDocument {
public:
    explicit LWebletDocument(WebRequest& request);
    virtual ~LWebletDocument() = default;
    LWebletDocument(const LWebletDocument&) = delete;
    LWebletDocument& operator=(const LWebletDocument&) = delete;

    // Slot 0: the whole answer.
    virtual void Render() = 0;
    // Slot 1: true when the request may see the page. Without a session the browser is sent to
    // the logon page with this page as the return target; a session whose account or business
    // fails the access check is ended and sent to "logon". False writes nothing else.
    virtual bool RequireLogon();
    // Slot 2: the content.
    virtual void WriteBody() = 0;

    WebRequest& Request() { return m_request; }
    // What the access check demands (Business unless the page says otherwise).
    void SetAccess(WebPageAccess access) { m_access = access; }
    // The page's own style sheet text (UTF-8).
    void SetStyle(const char* style) { m_style.SetFormat("%s", style); }

protected:
    WebRequest& m_request;
    // The request's parameters as they came, before a page set its defaults ("onok").
    LByteBuffer m_requestForm;
    LByteBuffer m_script;
    bool m_hasScript = false;
    LStringList m_scriptFiles;
    LByteBuffer m_style;
    WebPageAccess m_access = WebPageAccess::Business;
};

class LWebletPage : public LWebletDocument {
public:
    explicit LWebletPage(WebRequest& request);
    ~LWebletPage() override;

    // Slot 0: logon requirement, the AJAX answer when the request is one, the head, the
    // content in its div, the AJAX control scripts, the page script and the footer.
    void Render() override;
    // Slot 3: a registered control's browser event (nothing by default).
    virtual void OnAjax(int controlId, const wchar_t* idText);
    // Slot 4: a registered control's own script (empty by default).
    virtual void GetControlScript(LByteBuffer& out, int controlId, const wchar_t* idText);
    // Slot 5: a label and a small text input inside a row.
    virtual void WriteTextInputCell(int controlId, const wchar_t* label, const wchar_t* value,
                                    const wchar_t* tooltip);
    // Slot 6: goes to the URL (302).
    virtual void Navigate(const wchar_t* url);
    // Slot 7: the page header and the LAddEventListener script.
    virtual void WriteHead();

    // The heading of a form and, while the page title is empty, the page title.
    virtual void SetTitle(const wchar_t* title);
    void SetPageTitle(const wchar_t* title) { m_title.Assign(title); }
    const wchar_t* Title() const { return m_title.Text(); }
    // Appends the links, each "<a href='...' class=toptext>text</a>&nbsp;&nbsp;".
    void SetNavLinks(const WebNavLink* links, size_t count);
    // Writes the script element of the file once per page.
    void IncludeScriptFile(const wchar_t* fileName);
    // Appends to the page script unless it holds the text already.
    void AddScript(const char* utf8);
    // Formats (with %H and %U) into UTF-8 first.
    void AddScriptFormat(const wchar_t* format, ...);
    // Registers a control whose browser event posts back to the page (argument control ids
    // separated by commas).
    void RegisterAjaxControl(const wchar_t* idText, const wchar_t* eventName,
                             const wchar_t* argumentIds);
    // True for a request posted by a registered control.
    bool IsAjaxRequest() const;
    // The text/plain answer header of AJAX and form answers.
    void WritePlainAnswerHeader();

    // The page header: status line, head with the style sheets and the page's style, and the
    // banner (product, title, navigation, version row, "Logged on as").
    static void WriteHeader(WebRequest& request, const wchar_t* title, const wchar_t* navHtml,
                            const wchar_t* user, const char* style);
    static void WriteFooter(WebRequest& request);

protected:
    // Between the head and the content (the list page's tab bar); nothing by default.
    virtual void WriteAboveContent() {}
    void WriteAjaxControlScripts();
    void WritePageScript();
    void AnswerAjax();

    LString m_title;
    LString m_navLinks;

private:
    struct AjaxControl {
        AjaxControl* next;
        LString idText;
        LString eventName;
        LString argumentIds;
    };
    AjaxControl* m_ajaxControls = nullptr;
};

// An XML answer (the upload progress): the logon requirement, then the XML header and the body.
class LWebletXmlPage : public LWebletDocument {
public:
    explicit LWebletXmlPage(WebRequest& request) : LWebletDocument(request) {}
    void Render() override;
};

// The check of the action handlers: true when logged on and the access check passes.
// Otherwise "onok" and "oncancel" default to "logon", the session is ended when it failed the
// check, and the answer is the expired-session page.
bool CheckSession(WebRequest& request, WebPageAccess access = WebPageAccess::Business);
// The page "uploadProgress": the bytes read and the total of the upload of "uBrowserID".
void HandleUploadProgress(WebRequest& request);
