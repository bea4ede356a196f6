#pragma once
// The mail client's objects down to the contacts: the application, its "MAPI" namespace, the
// default contacts folder and its item collection. They are released in reverse order of
// creation when the session goes, on every path.

#include "quarn/system/LComPtr.h"

#include <oaidl.h>

enum class MailSessionStep {
    kOpen,                // every object is there
    kNoApplication,       // the application cannot be created by its class identifier
    kNoContactsFolder,    // the namespace has no default contacts folder
    kNoItems,             // the folder gives no item collection
    kAutomationError,     // any other failed call
};

class MailClientSession {
public:
    MailSessionStep Open();
    IDispatch* Items() const { return m_items.Get(); }

private:
    MailSessionStep CreateApplication();

    // Declared in creation order, so that the destructor releases them in reverse.
    LComPtr<IDispatch> m_application;
    LComPtr<IDispatch> m_nameSpace;
    LComPtr<IDispatch> m_folder;
    LComPtr<IDispatch> m_items;
};

// Creates the object named by a class-identifier text ("{...}") or a ProgID for any server
// kind, puts it into the running state and asks it for the interface.
HRESULT CreateAutomationObject(const wchar_t* name, REFIID iid, LComPtr<IDispatch>& out);
