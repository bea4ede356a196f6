#include "quarn/csv/LCsvLineWriter.h"

#include "quarn/files/FileIO.h"

LCsvLineWriter::LCsvLineWriter() {
    m_line.StartAppend();
}

void LCsvLineWriter::AppendField(const wchar_t* text) {
    if (!m_line.IsEmpty())
        m_line.AppendByte(',');
    m_line.AppendByte('"');
    // Plain runs go out whole, so that a surrogate pair becomes one UTF-8 sequence.
    const wchar_t* run = text ? text : L"";
    for (const wchar_t* p = run;; ++p) {
        wchar_t c = *p;
        bool special = c == 0 || c == L'"' || (c < 32 && c != L'\r' && c != L'\n');
        if (!special)
            continue;
        m_line.AppendWideAsUtf8(run, p - run);
        if (c == 0)
            break;
        if (c == L'"')
            m_line.Append("\"\"", 2);
        else
            m_line.AppendByte(' ');
        run = p + 1;
    }
    m_line.AppendByte('"');
}

size_t LCsvLineWriter::WriteLine(HANDLE file) {
    m_line.Append("\r\n", 2);
    return WriteFileBytes(file, m_line.Data(), m_line.Length()) ? m_line.Length() : 0;
}
