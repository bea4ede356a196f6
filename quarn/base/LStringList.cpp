#include "quarn/base/LStringList.h"

#include <cwchar>

LStringList::LStringList() : m_items(new wchar_t*[256]) {
    m_items[0] = nullptr;
}

LStringList::~LStringList() {
    Clear();
    delete[] m_items;
}

void LStringList::Clear() {
    for (size_t i = 0; i < m_count; ++i)
        delete[] m_items[i];
    m_count = 0;
    m_items[0] = nullptr;
}

wchar_t* LStringList::AddEntry(size_t n) {
    if (m_count == m_capacity) {
        size_t capacity = 8 * m_capacity + 7;
        wchar_t** items = new wchar_t*[capacity + 1];
        for (size_t i = 0; i < m_count; ++i)
            items[i] = m_items[i];
        delete[] m_items;
        m_items = items;
        m_capacity = capacity;
    }
    wchar_t* item = new wchar_t[n + 1];
    item[0] = 0;
    m_items[m_count++] = item;
    m_items[m_count] = nullptr;
    return item;
}

void LStringList::Add(const wchar_t* text) {
    size_t n = text ? wcslen(text) : 0;
    if (n > 259)
        n = 259;
    wchar_t* item = AddEntry(n);
    if (n)
        wmemcpy(item, text, n);
    item[n] = 0;
}
