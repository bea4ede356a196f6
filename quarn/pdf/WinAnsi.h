#pragma once
// The WinAnsi (Windows-1252) encoding of the standard PDF fonts.

#include <cstddef>
#include <cstdint>

// Byte code of every 16-bit code unit, 0 where WinAnsi has none (U+0000 included).
class LWinAnsiMap {
public:
    LWinAnsiMap();
    uint8_t Code(wchar_t unit) const { return m_codes[uint16_t(unit)]; }
    // Every unit has a code.
    bool IsWinAnsi(const wchar_t* text, size_t length) const;
    // Converts length units into out (room for length bytes); stops at a unit without a code.
    // Returns the bytes written.
    size_t Convert(const wchar_t* text, size_t length, uint8_t* out) const;

private:
    uint8_t m_codes[65536];
};

// The shared map, built once.
const LWinAnsiMap& WinAnsiMap();

// The Unicode code point of each Windows-1252 byte; 0 for the five unassigned bytes.
extern const uint16_t kWinAnsiCodePoints[256];
