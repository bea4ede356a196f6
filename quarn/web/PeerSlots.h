#pragma once
// Connections per client address: one peer may hold only so many connections at once, so
// that it can never take the slots the server keeps for everybody else.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>

class PeerSlots;

// One connection's slot, given back when it goes (moved, never copied).
class PeerSlot {
public:
    PeerSlot() = default;
    PeerSlot(PeerSlots* owner, uint32_t address) : m_owner(owner), m_address(address) {}
    PeerSlot(PeerSlot&& other) noexcept;
    PeerSlot& operator=(PeerSlot&& other) noexcept;
    PeerSlot(const PeerSlot&) = delete;
    PeerSlot& operator=(const PeerSlot&) = delete;
    ~PeerSlot() { Release(); }

    bool IsHeld() const { return m_owner != nullptr; }
    void Release();

private:
    PeerSlots* m_owner = nullptr;
    uint32_t m_address = 0;
};

class PeerSlots {
public:
    explicit PeerSlots(size_t perPeer);
    ~PeerSlots();
    PeerSlots(const PeerSlots&) = delete;
    PeerSlots& operator=(const PeerSlots&) = delete;

    // One of the address's slots, or an empty slot when the address holds all of them.
    PeerSlot Take(uint32_t address);
    size_t Held(uint32_t address);

private:
    friend class PeerSlot;
    void GiveBack(uint32_t address);

    size_t m_perPeer;
    CRITICAL_SECTION m_lock;
    std::map<uint32_t, size_t> m_held;
};
