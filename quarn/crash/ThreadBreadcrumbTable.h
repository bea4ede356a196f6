#pragma once
// The crash reporter's table of what each thread is doing: 64 entries {thread id, stage text,
// tag}, claimed under a process-wide lock. A thread beyond the 64th runs without one and is
// named "Unknown" in a crash identifier.

#include "quarn/threads/LThreadBreadcrumbs.h"

#include <windows.h>

constexpr int kBreadcrumbEntries = 64;
constexpr DWORD kBreadcrumbFree = DWORD(-1);
constexpr DWORD kBreadcrumbClaiming = DWORD(-2);

struct LBreadcrumbEntry {
    volatile DWORD threadId = kBreadcrumbFree;
    char stage[32] = {};
    char tag[5] = {};
};

class LThreadBreadcrumbTable : public LThreadBreadcrumbs {
public:
    LThreadBreadcrumbTable();
    ~LThreadBreadcrumbTable() override;
    LThreadBreadcrumbTable(const LThreadBreadcrumbTable&) = delete;
    LThreadBreadcrumbTable& operator=(const LThreadBreadcrumbTable&) = delete;

    // Tag: the first 4 characters of the name, else the thread id modulo 10000 as "%.4d".
    void RegisterThreadBreadcrumb(const char* name) override;
    void UnregisterThreadBreadcrumb() override;
    // Only the owning thread writes its tag and stage, so these take no lock.
    void SetThreadBreadcrumbTag(const char* name);
    // "%s%d%d%d": the text and the units, tens and hundreds digits of the thread id.
    void SetThreadBreadcrumbStage(const char* text);

    // Copies the thread's entry under the lock; false when the thread has none.
    bool Find(DWORD threadId, LBreadcrumbEntry* out);
    int Count();

private:
    LBreadcrumbEntry* OwnEntry();

    CRITICAL_SECTION m_lock;
    LBreadcrumbEntry m_entries[kBreadcrumbEntries];
    int m_count = 0;
};

// The process's table (made on first use, never freed: the crash filter reads it to the end).
LThreadBreadcrumbTable& GetThreadBreadcrumbTable();
