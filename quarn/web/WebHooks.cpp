#include "quarn/web/WebHooks.h"

namespace {
LWebSessionStore* g_sessions = nullptr;
LWebPageTable* g_pages = nullptr;
LHelpPageAddress* g_help = nullptr;
} // namespace

void SetWebSessionStore(LWebSessionStore* store) {
    g_sessions = store;
}

void SetWebPageTable(LWebPageTable* table) {
    g_pages = table;
}

void SetHelpPageAddress(LHelpPageAddress* address) {
    g_help = address;
}

LWebSessionStore* WebSessionStore() {
    return g_sessions;
}

LWebPageTable* WebPageTable() {
    return g_pages;
}

LHelpPageAddress* HelpPageAddress() {
    return g_help;
}
