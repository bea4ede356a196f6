#pragma once
// Reads a CSV text file record by record. The file is UTF-8, with or without its byte-order
// mark, or UTF-16LE with its mark (read through a temporary UTF-8 copy that Close deletes).
// A record ends at a line break (CR, LF or CR LF) outside double quotes, so a quoted field
// keeps its line breaks, blank lines inside it included; empty lines between records are
// skipped; a record has no length limit.

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/files/LBufferedReader.h"
#include "quarn/files/LPaths.h"

class LTextFileReader {
public:
    LTextFileReader() = default;
    ~LTextFileReader() { Close(); }
    LTextFileReader(const LTextFileReader&) = delete;
    LTextFileReader& operator=(const LTextFileReader&) = delete;

    // Opens the file for shared reading (waiting up to 5,000 ms while another program holds
    // it), handles the byte-order mark and reads the first record. False when the file cannot
    // be opened (or its UTF-8 copy cannot be made).
    bool Open(const wchar_t* path);
    // Reads the next record into Line(); false at the end of the file.
    bool ReadLine();
    // Closes the file and deletes the temporary copy when one was made.
    void Close();

    // A record was read by Open or the last ReadLine.
    bool HasLine() const { return m_hasLine; }
    const wchar_t* Line() const { return m_line.Text(); }
    const LString& LineString() const { return m_line; }
    // The temporary UTF-8 copy of a UTF-16 file, empty when there is none.
    const wchar_t* TempCopyPath() const { return m_tempPath; }

private:
    bool CopyUtf16ToTemp();
    int NextByte();
    bool ReadRecordBytes();

    LBufferedReader m_reader;
    LByteBuffer m_utf8;
    LString m_line;
    wchar_t m_tempPath[kPathSize] = {};
    int m_pushedBack = -1;
    bool m_hasLine = false;
};
