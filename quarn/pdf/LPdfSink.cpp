#include "quarn/pdf/LPdfSink.h"

LPdfFileSink* LPdfFileSink::Create(const wchar_t* path) {
    DWORD wait = 10, waited = 0;
    for (;;) {
        HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return new LPdfFileSink(file);
        if (GetLastError() != ERROR_SHARING_VIOLATION || waited + wait > 5000)
            return nullptr;
        Sleep(wait);
        waited += wait;
        wait *= 2;
    }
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
