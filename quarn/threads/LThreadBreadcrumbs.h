#pragma once
// Where threads announce themselves to the crash reporter, which names the faulting thread
// from these breadcrumbs. The reporter attaches its table with SetThreadBreadcrumbs; until it
// does, threads start and end without one.

class LThreadBreadcrumbs {
public:
    virtual ~LThreadBreadcrumbs() = default;
    // For the calling thread; the name may be null.
    virtual void RegisterThreadBreadcrumb(const char* name) = 0;
    virtual void UnregisterThreadBreadcrumb() = 0;
};

// The table in use, or null. Attach it before threads start.
void SetThreadBreadcrumbs(LThreadBreadcrumbs* table);
void RegisterThreadBreadcrumb(const char* name);
void UnregisterThreadBreadcrumb();
