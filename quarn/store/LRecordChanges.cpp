#include "quarn/store/LRecordChanges.h"

#include <atomic>

namespace {

std::atomic<unsigned long> g_changes{0};

} // namespace

unsigned long RecordChangeCount() {
    return g_changes.load(std::memory_order_acquire);
}

void NoteRecordChange() {
    g_changes.fetch_add(1, std::memory_order_acq_rel);
}
