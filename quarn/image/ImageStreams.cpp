#include "quarn/image/ImageStreams.h"

#include "quarn/image/LImage.h"

#include <cstring>

namespace {

constexpr ULONG kCopyChunk = 8192;

} // namespace

HRESULT LStreamBase::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ISequentialStream) ||
        IsEqualIID(iid, IID_IStream)) {
        *out = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG LStreamBase::AddRef() {
    return ULONG(InterlockedIncrement(&m_references));
}

ULONG LStreamBase::Release() {
    LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return ULONG(left);
}

HRESULT LStreamBase::Read(void*, ULONG, ULONG* done) {
    if (done)
        *done = 0;
    return E_NOTIMPL;
}

HRESULT LStreamBase::Write(const void*, ULONG, ULONG* done) {
    if (done)
        *done = 0;
    return E_NOTIMPL;
}

HRESULT LStreamBase::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) {
    return E_NOTIMPL;
}
HRESULT LStreamBase::SetSize(ULARGE_INTEGER) {
    return E_NOTIMPL;
}
HRESULT LStreamBase::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) {
    return E_NOTIMPL;
}
HRESULT LStreamBase::Commit(DWORD) {
    return E_NOTIMPL;
}
HRESULT LStreamBase::Revert() {
    return E_NOTIMPL;
}
HRESULT LStreamBase::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return E_NOTIMPL;
}
HRESULT LStreamBase::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return E_NOTIMPL;
}
HRESULT LStreamBase::Stat(STATSTG*, DWORD) {
    return E_NOTIMPL;
}
HRESULT LStreamBase::Clone(IStream** out) {
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT LStreamBase::CopyByChunks(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                  ULARGE_INTEGER* written) {
    uint8_t chunk[kCopyChunk];
    uint64_t left = size.QuadPart, totalRead = 0, totalWritten = 0;
    HRESULT result = S_OK;
    while (left > 0) {
        ULONG want = left < kCopyChunk ? ULONG(left) : kCopyChunk, got = 0;
        HRESULT status = Read(chunk, want, &got);
        if (FAILED(status)) {
            result = status;
            break;
        }
        if (got == 0)
            break;
        totalRead += got;
        ULONG put = 0;
        status = target->Write(chunk, got, &put);
        totalWritten += put;
        if (FAILED(status) || put < got) {
            result = FAILED(status) ? status : STG_E_MEDIUMFULL;
            break;
        }
        left -= got;
        if (got < want)
            break;
    }
    if (read)
        read->QuadPart = totalRead;
    if (written)
        written->QuadPart = totalWritten;
    return result;
}

HRESULT LStreamBase::FillStat(STATSTG* stat, DWORD flags, uint64_t size) {
    if (!stat)
        return STG_E_INVALIDPOINTER;
    memset(stat, 0, sizeof(*stat));
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = size;
    if (!(flags & STATFLAG_NONAME)) {
        stat->pwcsName = static_cast<LPOLESTR>(CoTaskMemAlloc(sizeof(OLECHAR)));
        if (!stat->pwcsName)
            return E_OUTOFMEMORY;
        stat->pwcsName[0] = 0;
    }
    return S_OK;
}

HRESULT LStreamBase::MovePosition(LARGE_INTEGER move, DWORD origin, uint64_t size,
                                  uint64_t& position, ULARGE_INTEGER* reported) {
    if (origin > STREAM_SEEK_END)
        return STG_E_INVALIDFUNCTION;
    int64_t base = origin == STREAM_SEEK_CUR   ? int64_t(position)
                   : origin == STREAM_SEEK_END ? int64_t(size)
                                               : 0;
    int64_t target = base + move.QuadPart;
    position = target < 0 ? 0 : uint64_t(target) > size ? size : uint64_t(target);
    if (reported)
        reported->QuadPart = position;
    return S_OK;
}

LMemoryReadStream::LMemoryReadStream(const void* data, size_t size)
    : m_begin(static_cast<const uint8_t*>(data)), m_size(size) {}

HRESULT LMemoryReadStream::Read(void* out, ULONG size, ULONG* done) {
    size_t remaining = size_t(m_size - m_position);
    size_t n = size < remaining ? size : remaining;
    memcpy(out, m_begin + m_position, n);
    m_position += n;
    if (done)
        *done = ULONG(n);
    return n < size ? S_FALSE : S_OK;
}

HRESULT LMemoryReadStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    return MovePosition(move, origin, m_size, m_position, position);
}

HRESULT LMemoryReadStream::CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                  ULARGE_INTEGER* written) {
    return CopyByChunks(target, size, read, written);
}

HRESULT LMemoryReadStream::Stat(STATSTG* stat, DWORD flags) {
    return FillStat(stat, flags, m_size);
}

LMemoryWriteStream::~LMemoryWriteStream() {
    GuardedFree(m_data);
}

bool LMemoryWriteStream::Grow(size_t needed) {
    if (needed <= m_capacity)
        return true;
    size_t capacity = m_capacity + m_capacity / 2;
    if (capacity < needed)
        capacity = needed;
    auto* block = static_cast<uint8_t*>(GuardedAlloc(capacity));
    if (!block)
        return false;
    if (m_length)
        memcpy(block, m_data, m_length);
    GuardedFree(m_data);
    m_data = block;
    m_capacity = capacity;
    return true;
}

HRESULT LMemoryWriteStream::Write(const void* data, ULONG size, ULONG* done) {
    if (done)
        *done = 0;
    size_t end = size_t(m_position) + size;
    if (!Grow(end))
        return STG_E_MEDIUMFULL;
    memcpy(m_data + m_position, data, size);
    m_position = end;
    if (end > m_length)
        m_length = end;
    if (done)
        *done = size;
    return S_OK;
}

HRESULT LMemoryWriteStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    return MovePosition(move, origin, m_length, m_position, position);
}

HRESULT LMemoryWriteStream::Stat(STATSTG* stat, DWORD flags) {
    return FillStat(stat, flags, m_length);
}
