#pragma once
// A COM pointer released when it goes.

template <typename T> class LComPtr {
public:
    LComPtr() = default;
    ~LComPtr() {
        if (m_pointer)
            m_pointer->Release();
    }
    LComPtr(const LComPtr&) = delete;
    LComPtr& operator=(const LComPtr&) = delete;
    T** Out() { return &m_pointer; }
    void** OutVoid() { return reinterpret_cast<void**>(&m_pointer); }
    T* operator->() const { return m_pointer; }
    T* Get() const { return m_pointer; }

private:
    T* m_pointer = nullptr;
};
