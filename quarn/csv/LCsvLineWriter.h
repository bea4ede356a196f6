#pragma once
// Writes one CSV record as a UTF-8 line: every field in double quotes, a double quote inside a
// field written twice, fields separated by commas, the line ended by CR LF. Line breaks inside
// a field are kept (the quotes hold them, as spreadsheet programs write them); other control
// characters (tabs and the like) are written as blanks.

#include "quarn/base/LByteBuffer.h"

#include <windows.h>

class LCsvLineWriter {
public:
    LCsvLineWriter();

    // A comma first unless the line is empty, then the quoted field.
    void AppendField(const wchar_t* text);
    // Appends CR LF and writes the line to the open file; answers the number of bytes written
    // (0 when the write failed). The caller empties the line before the next record.
    size_t WriteLine(HANDLE file);
    void Clear() { m_line.StartAppend(); }

    const LByteBuffer& Line() const { return m_line; }

private:
    LByteBuffer m_line;
};
