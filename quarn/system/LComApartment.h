#pragma once
// COM for the calling thread while the object lives: a single-threaded apartment when the
// thread has none yet, else the one it has. Only an initialisation that this object made (or
// balanced with S_FALSE) is undone, so a caller in a multithreaded apartment stays in it.

#include "quarn/system/SystemHelpers.h"

#include <objbase.h>

class LComApartment {
public:
    LComApartment() { m_usable = InitComForThread(&m_uninitialize); }
    ~LComApartment() {
        if (m_uninitialize)
            CoUninitialize();
    }
    LComApartment(const LComApartment&) = delete;
    LComApartment& operator=(const LComApartment&) = delete;

    // False when COM could not be set up on this thread at all.
    bool IsUsable() const { return m_usable; }

private:
    bool m_usable = false;
    bool m_uninitialize = false;
};
