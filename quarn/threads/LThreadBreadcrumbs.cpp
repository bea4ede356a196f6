#include "quarn/threads/LThreadBreadcrumbs.h"

namespace {
LThreadBreadcrumbs* g_breadcrumbs = nullptr;
}

void SetThreadBreadcrumbs(LThreadBreadcrumbs* table) {
    g_breadcrumbs = table;
}

void RegisterThreadBreadcrumb(const char* name) {
    if (g_breadcrumbs)
        g_breadcrumbs->RegisterThreadBreadcrumb(name);
}

void UnregisterThreadBreadcrumb() {
    if (g_breadcrumbs)
        g_breadcrumbs->UnregisterThreadBreadcrumb();
}
