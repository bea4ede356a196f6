#include "quarn/csv/LTextFileReader.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/SpecialFolders.h"

#include <cstring>

namespace {

constexpr DWORD kOpenBudgetMs = 5000;
constexpr DWORD kCopyBudgetMs = 500;
constexpr size_t kUtf16BlockBytes = 2048;

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

} // namespace

bool LTextFileReader::Open(const wchar_t* path) {
    Close();
    if (!m_reader.Open(path, kOpenBudgetMs))
        return false;
    unsigned char mark[3] = {};
    size_t n = m_reader.Read(mark, 3);
    if (n >= 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
        m_reader.Seek(2);
        bool copied = CopyUtf16ToTemp();
        m_reader.Close();
        if (!copied || !m_reader.Open(m_tempPath, kCopyBudgetMs)) {
            Close();
            return false;
        }
    } else if (!(n == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF)) {
        m_reader.Seek(0);
    }
    ReadLine();
    return true;
}

// Converts the rest of the open UTF-16LE file into a UTF-8 copy in the temporary folder. A
// surrogate pair split by a block boundary is carried over whole; an odd last byte is dropped.
bool LTextFileReader::CopyUtf16ToTemp() {
    MakeTempFilePath(m_tempPath);
    LFileHandle copy(CreateFileForWritingRetry(m_tempPath, kCopyBudgetMs));
    if (!copy.IsOpen()) {
        m_tempPath[0] = 0;
        return false;
    }
    unsigned char block[kUtf16BlockBytes + 2];
    size_t carried = 0;
    LByteBuffer utf8;
    bool ok = true;
    for (;;) {
        size_t n = m_reader.Read(block + carried, kUtf16BlockBytes);
        size_t total = carried + n;
        size_t units = total / 2;
        const wchar_t* text = reinterpret_cast<const wchar_t*>(block);
        size_t convert = units;
        if (n > 0 && convert > 0 && IsHighSurrogate(text[convert - 1]))
            --convert; // its low half is in the next block
        utf8.StartAppend();
        utf8.AppendWideAsUtf8(text, convert);
        if (!utf8.IsEmpty() && !WriteFileBytes(copy.Get(), utf8.Data(), utf8.Length())) {
            ok = false;
            break;
        }
        carried = total - convert * 2;
        if (n == 0)
            break;
        memmove(block, block + convert * 2, carried);
    }
    return copy.Close() && ok;
}

void LTextFileReader::Close() {
    m_reader.Close();
    if (m_tempPath[0]) {
        DeleteFileRetry(kCopyBudgetMs, m_tempPath);
        m_tempPath[0] = 0;
    }
    m_utf8.Clear();
    m_line.Clear();
    m_pushedBack = -1;
    m_hasLine = false;
}

int LTextFileReader::NextByte() {
    if (m_pushedBack >= 0) {
        int b = m_pushedBack;
        m_pushedBack = -1;
        return b;
    }
    unsigned char b;
    return m_reader.Read(&b, 1) == 1 ? b : -1;
}

// The bytes of the next non-empty record into m_utf8. Quoting follows the tokenizer: a field is
// quoted when its first character after blanks is a double quote.
bool LTextFileReader::ReadRecordBytes() {
    enum State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    for (;;) {
        m_utf8.StartAppend();
        State state = FieldStart;
        int b;
        bool broke = false;
        while ((b = NextByte()) >= 0) {
            if ((b == '\r' || b == '\n') && state != Quoted) {
                if (b == '\r') {
                    int after = NextByte();
                    if (after != '\n' && after >= 0)
                        m_pushedBack = after;
                }
                broke = true;
                break;
            }
            m_utf8.AppendByte(static_cast<uint8_t>(b));
            switch (state) {
            case FieldStart:
                if (b == '"')
                    state = Quoted;
                else if (b != ',' && !(b >= 1 && b <= 32))
                    state = Unquoted;
                break;
            case Unquoted:
                if (b == ',')
                    state = FieldStart;
                break;
            case Quoted:
                if (b == '"')
                    state = QuoteInQuoted;
                break;
            case QuoteInQuoted:
                // A second quote is an escaped one; anything else ends the quoted part.
                state = b == '"' ? Quoted : (b == ',' ? FieldStart : Unquoted);
                break;
            }
        }
        if (!m_utf8.IsEmpty()) {
            m_utf8.Terminate();
            return true;
        }
        if (!broke)
            return false;
    }
}

bool LTextFileReader::ReadLine() {
    m_hasLine = false;
    m_line.Clear();
    if (!m_reader.IsOpen() || !ReadRecordBytes())
        return false;
    // Invalid UTF-8 becomes U+FFFD rather than losing the record.
    const uint8_t* bytes = m_utf8.Data();
    size_t left = m_utf8.Length();
    m_line.Reserve(left + 1);
    while (left) {
        size_t used;
        bool valid;
        uint32_t codePoint = DecodeUtf8(bytes, left, &used, &valid);
        wchar_t units[2];
        int n = EncodeUtf16(codePoint, units);
        for (int i = 0; i < n; ++i)
            m_line.PutChar(units[i]);
        bytes += used;
        left -= used;
    }
    m_line.Terminate();
    m_hasLine = true;
    return true;
}
