#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/RecordPages.h"

#include "crm/web/AccountWebPage.h"
#include "crm/web/ContactWebPage.h"
#include "crm/web/EventWebPage.h"
#include "crm/web/LeadWebPage.h"
#include "crm/web/TodoWebPage.h"
#include "crm/web/WebPages.h"

void InstallWebRecordPages() {
    WebRecordPageHandlers handlers;
    handlers.account = HandleAccountProp;
    handlers.contact = HandleContactProp;
    handlers.lead = HandleLeadProp;
    handlers.todo = HandleTodoProp;
    handlers.event = HandleEventProp;
    SetWebRecordPageHandlers(handlers);
}
