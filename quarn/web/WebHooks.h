#pragma once
// What the request loop needs from the session and page code: loading and saving the session
// named by the cookie, the page table, and the online help address. Each is attached once at
// start-up; with nothing attached a request has no session, no page is found (paths are
// served as static files) and help paths answer 404.

#include <cstddef>

struct WebRequest;

class LWebSessionStore {
public:
    virtual ~LWebSessionStore() = default;
    // Loads the session of the cookie's identifier into the request (empty: none); also purges
    // expired sessions.
    virtual void LoadSession(WebRequest& request, const wchar_t* sessionId) = 0;
    // Writes the request's session back and closes it.
    virtual void SaveAndCloseSession(WebRequest& request) = 0;
};

using WebPageHandler = void (*)(WebRequest& request);

class LWebPageTable {
public:
    virtual ~LWebPageTable() = default;
    // Registers every page; called by the service's web server before it starts listening.
    virtual void RegisterPages() = 0;
    // The handler registered under the exact name (newest registration first), or null.
    virtual WebPageHandler FindPage(const wchar_t* name) = 0;
    // The page reads its POST body itself.
    virtual bool IsRawPostPage(const wchar_t* name) = 0;
};

class LHelpPageAddress {
public:
    virtual ~LHelpPageAddress() = default;
    // The online help page of a topic into out (capacity characters); false when there is none.
    virtual bool BuildHelpPageUrl(const wchar_t* topic, wchar_t* out, size_t capacity) = 0;
};

void SetWebSessionStore(LWebSessionStore* store);
void SetWebPageTable(LWebPageTable* table);
void SetHelpPageAddress(LHelpPageAddress* address);
LWebSessionStore* WebSessionStore();
LWebPageTable* WebPageTable();
LHelpPageAddress* HelpPageAddress();
