#pragma once
// A COM interface pointer that its holder releases: when it goes, when it is reset and before
// Out() hands its slot to a call that fills it.

#include <unknwn.h>

template <typename T> class LComPtr {
public:
    LComPtr() = default;
    ~LComPtr() { Reset(); }
    LComPtr(const LComPtr&) = delete;
    LComPtr& operator=(const LComPtr&) = delete;

    // Releases what it holds and answers the empty slot.
    T** Out() {
        Reset();
        return &m_pointer;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    void Reset() {
        if (m_pointer)
            m_pointer->Release();
        m_pointer = nullptr;
    }
    T* operator->() const { return m_pointer; }
    T* Get() const { return m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

private:
    T* m_pointer = nullptr;
};
