#pragma once
// Splits one CSV record into its fields. A field that begins with a double quote runs to the
// closing quote (two double quotes stand for one, line breaks inside are kept) and the rest up
// to the next comma is skipped; any other field runs to the next comma, without the blanks and
// control characters at its end. A record that ends with a comma has no empty last field.
//
//   for (LCsvTokenizer fields(line); !fields.AtEnd(); fields.Next()) ... fields.Field() ...

#include "quarn/base/LString.h"
#include "quarn/base/WideText.h"

class LCsvTokenizer {
public:
    // Skips the characters 1 to 32 at the start and reads the first field.
    explicit LCsvTokenizer(const wchar_t* line);

    // Reads the next field; at the end of the line empties the field, sets the at-end flag and
    // answers false.
    bool Next();
    bool AtEnd() const { return m_atEnd; }
    const wchar_t* Field() const { return m_field.Text(); }
    const LString& FieldString() const { return m_field; }

private:
    // Appends the text up to the next double quote and moves past that quote (or to the end).
    void ReadToQuote();

    LTextCursor m_cursor;
    LString m_field;
    bool m_atEnd = false;
};
