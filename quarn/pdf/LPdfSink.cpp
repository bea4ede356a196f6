#include "quarn/pdf/LPdfSink.h"

#include "quarn/files/FileRetry.h"

LPdfFileSink* LPdfFileSink::Create(const wchar_t* path) {
    HANDLE file = CreateFileRetry(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, 5000);
    return file == INVALID_HANDLE_VALUE ? nullptr : new LPdfFileSink(file);
}

LPdfFileSink::~LPdfFileSink() {
    Close();
}

bool LPdfFileSink::Write(const void* data, size_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (length > 0) {
        DWORD chunk = length > 0x40000000 ? 0x40000000 : DWORD(length), written = 0;
        if (m_file == INVALID_HANDLE_VALUE || !WriteFile(m_file, bytes, chunk, &written, nullptr) ||
            written != chunk)
            return false;
        bytes += chunk;
        length -= chunk;
    }
    return true;
}

bool LPdfFileSink::Seek(uint32_t offset) {
    LARGE_INTEGER at;
    at.QuadPart = offset;
    return m_file != INVALID_HANDLE_VALUE && SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN);
}

bool LPdfFileSink::Close() {
    if (m_file == INVALID_HANDLE_VALUE)
        return true;
    bool ok = CloseHandle(m_file) != 0;
    m_file = INVALID_HANDLE_VALUE;
    return ok;
}
