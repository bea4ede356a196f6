#include "quarn/csv/LCsvTokenizer.h"

LCsvTokenizer::LCsvTokenizer(const wchar_t* line) : m_cursor(line ? line : L"") {
    m_cursor.SkipBlanks();
    Next();
}

void LCsvTokenizer::ReadToQuote() {
    const wchar_t* start = m_cursor.current;
    while (*m_cursor.current && *m_cursor.current != L'"')
        ++m_cursor.current;
    m_field.Append(start, m_cursor.current - start);
    if (*m_cursor.current)
        ++m_cursor.current;
}

bool LCsvTokenizer::Next() {
    m_field.Clear();
    if (!*m_cursor.current) {
        m_atEnd = true;
        return false;
    }
    if (*m_cursor.current == L'"') {
        ++m_cursor.current;
        ReadToQuote();
        while (*m_cursor.current == L'"') {
            m_field.AppendChar(L'"');
            ++m_cursor.current;
            ReadToQuote();
        }
        m_cursor.SkipPast(L',');
    } else {
        const wchar_t* start = m_cursor.current;
        while (*m_cursor.current && *m_cursor.current != L',')
            ++m_cursor.current;
        const wchar_t* end = m_cursor.current;
        while (end > start && end[-1] >= 1 && end[-1] <= 32)
            --end;
        m_field.Append(start, end - start);
        if (*m_cursor.current)
            ++m_cursor.current;
    }
    m_cursor.SkipBlanks();
    return true;
}
