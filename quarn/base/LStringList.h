#pragma once
// A list of owned wide strings in a pointer block that always ends with a null pointer.

#include <cstddef>

class LStringList {
public:
    LStringList();
    ~LStringList();
    LStringList(const LStringList&) = delete;
    LStringList& operator=(const LStringList&) = delete;

    void Clear();
    // Appends an item of room for n characters (first character 0) and returns it.
    wchar_t* AddEntry(size_t n);
    // Appends a copy cut to 259 characters.
    void Add(const wchar_t* text);

    size_t Count() const { return m_count; }
    size_t Capacity() const { return m_capacity; }
    const wchar_t* Item(size_t i) const { return m_items[i]; }
    wchar_t* const* Items() const { return m_items; }

private:
    wchar_t** m_items;
    size_t m_count = 0;
    size_t m_capacity = 255; // pointers usable; the block holds one more for the null
};
