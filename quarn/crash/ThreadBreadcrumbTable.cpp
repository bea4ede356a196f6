#include "quarn/crash/ThreadBreadcrumbTable.h"

#include <cstdio>
#include <cstring>

namespace {

void CopyTag(char* tag, const char* name) {
    strncpy(tag, name, 4);
    tag[4] = 0;
}

} // namespace

LThreadBreadcrumbTable::LThreadBreadcrumbTable() {
    InitializeCriticalSection(&m_lock);
}

LThreadBreadcrumbTable::~LThreadBreadcrumbTable() {
    DeleteCriticalSection(&m_lock);
}

void LThreadBreadcrumbTable::RegisterThreadBreadcrumb(const char* name) {
    DWORD self = GetCurrentThreadId();
    LBreadcrumbEntry* entry = nullptr;
    EnterCriticalSection(&m_lock);
    for (int i = 0; i < m_count && !entry; ++i) {
        if (m_entries[i].threadId == kBreadcrumbFree)
            entry = &m_entries[i];
    }
    if (!entry && m_count < kBreadcrumbEntries)
        entry = &m_entries[m_count++];
    if (entry)
        entry->threadId = kBreadcrumbClaiming;
    LeaveCriticalSection(&m_lock);
    if (!entry)
        return;
    entry->stage[0] = 0;
    if (name && *name)
        CopyTag(entry->tag, name);
    else
        snprintf(entry->tag, sizeof entry->tag, "%.4lu", static_cast<unsigned long>(self % 10000));
    InterlockedExchange(reinterpret_cast<volatile LONG*>(&entry->threadId), LONG(self));
}

void LThreadBreadcrumbTable::UnregisterThreadBreadcrumb() {
    DWORD self = GetCurrentThreadId();
    EnterCriticalSection(&m_lock);
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i].threadId == self) {
            m_entries[i].threadId = kBreadcrumbFree;
            break;
        }
    }
    while (m_count > 0 && m_entries[m_count - 1].threadId == kBreadcrumbFree)
        --m_count;
    LeaveCriticalSection(&m_lock);
}

LBreadcrumbEntry* LThreadBreadcrumbTable::OwnEntry() {
    DWORD self = GetCurrentThreadId();
    // Entries below the count never move, and only this thread frees its own.
    int count = m_count;
    for (int i = 0; i < count; ++i) {
        if (m_entries[i].threadId == self)
            return &m_entries[i];
    }
    return nullptr;
}

void LThreadBreadcrumbTable::SetThreadBreadcrumbTag(const char* name) {
    if (LBreadcrumbEntry* entry = OwnEntry())
        CopyTag(entry->tag, name ? name : "");
}

void LThreadBreadcrumbTable::SetThreadBreadcrumbStage(const char* text) {
    LBreadcrumbEntry* entry = OwnEntry();
    if (!entry)
        return;
    DWORD id = GetCurrentThreadId();
    snprintf(entry->stage, sizeof entry->stage, "%s%d%d%d", text ? text : "", int(id % 10),
             int(id / 10 % 10), int(id / 100 % 10));
}

bool LThreadBreadcrumbTable::Find(DWORD threadId, LBreadcrumbEntry* out) {
    bool found = false;
    EnterCriticalSection(&m_lock);
    for (int i = 0; i < m_count && !found; ++i) {
        if (m_entries[i].threadId == threadId) {
            memcpy(out->stage, m_entries[i].stage, sizeof out->stage);
            memcpy(out->tag, m_entries[i].tag, sizeof out->tag);
            out->stage[sizeof out->stage - 1] = 0;
            out->tag[sizeof out->tag - 1] = 0;
            out->threadId = threadId;
            found = true;
        }
    }
    LeaveCriticalSection(&m_lock);
    return found;
}

int LThreadBreadcrumbTable::Count() {
    EnterCriticalSection(&m_lock);
    int count = m_count;
    LeaveCriticalSection(&m_lock);
    return count;
}

LThreadBreadcrumbTable& GetThreadBreadcrumbTable() {
    static LThreadBreadcrumbTable* table = new LThreadBreadcrumbTable();
    return *table;
}
