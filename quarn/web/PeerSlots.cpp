#include "quarn/web/PeerSlots.h"

PeerSlot::PeerSlot(PeerSlot&& other) noexcept : m_owner(other.m_owner), m_address(other.m_address) {
    other.m_owner = nullptr;
}

PeerSlot& PeerSlot::operator=(PeerSlot&& other) noexcept {
    if (this != &other) {
        Release();
        m_owner = other.m_owner;
        m_address = other.m_address;
        other.m_owner = nullptr;
    }
    return *this;
}

void PeerSlot::Release() {
    if (m_owner)
        m_owner->GiveBack(m_address);
    m_owner = nullptr;
}

PeerSlots::PeerSlots(size_t perPeer) : m_perPeer(perPeer) {
    InitializeCriticalSection(&m_lock);
}

PeerSlots::~PeerSlots() {
    DeleteCriticalSection(&m_lock);
}

PeerSlot PeerSlots::Take(uint32_t address) {
    EnterCriticalSection(&m_lock);
    auto found = m_held.find(address);
    bool free = (found == m_held.end() ? 0 : found->second) < m_perPeer;
    if (free)
        ++m_held[address];
    LeaveCriticalSection(&m_lock);
    return free ? PeerSlot(this, address) : PeerSlot();
}

size_t PeerSlots::Held(uint32_t address) {
    EnterCriticalSection(&m_lock);
    auto found = m_held.find(address);
    size_t held = found == m_held.end() ? 0 : found->second;
    LeaveCriticalSection(&m_lock);
    return held;
}

void PeerSlots::GiveBack(uint32_t address) {
    EnterCriticalSection(&m_lock);
    auto found = m_held.find(address);
    if (found != m_held.end() && --found->second == 0)
        m_held.erase(found);
    LeaveCriticalSection(&m_lock);
}
