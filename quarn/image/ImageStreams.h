#pragma once
// COM streams over memory blocks, for feeding GDI+ and collecting what it writes.

#include <objidl.h>
#include <cstddef>
#include <cstdint>

// Reference-counted IStream whose optional operations answer E_NOTIMPL; a stream is deleted
// when its count reaches 0. Create streams with new and hand them out with their first
// reference.
class LStreamBase : public IStream {
public:
    LStreamBase() = default;
    LStreamBase(const LStreamBase&) = delete;
    LStreamBase& operator=(const LStreamBase&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Read(void* out, ULONG size, ULONG* done) override;
    HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size, ULONG* done) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                   ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size,
                                         DWORD type) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size,
                                           DWORD type) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** out) override;

protected:
    virtual ~LStreamBase() = default;
    // Copies up to size bytes to the target in chunks of at most 8,192 bytes; fails when the
    // target takes fewer bytes than it was given.
    HRESULT CopyByChunks(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                         ULARGE_INTEGER* written);
    // The Stat answer for a stream of the given size.
    static HRESULT FillStat(STATSTG* stat, DWORD flags, uint64_t size);
    // Moves a position as Seek asks, clamped to [0, size], and reports it.
    static HRESULT MovePosition(LARGE_INTEGER move, DWORD origin, uint64_t size, uint64_t& position,
                                ULARGE_INTEGER* reported);

private:
    volatile LONG m_references = 1;
};

// Reads a caller's memory block, which must outlive the stream.
class LMemoryReadStream : public LStreamBase {
public:
    LMemoryReadStream(const void* data, size_t size);
    HRESULT STDMETHODCALLTYPE Read(void* out, ULONG size, ULONG* done) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                   ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;

private:
    const uint8_t* m_begin;
    size_t m_size;
    uint64_t m_position = 0;
};

// Collects written bytes in a growable block from the guarded allocator.
class LMemoryWriteStream : public LStreamBase {
public:
    LMemoryWriteStream() = default;
    HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size, ULONG* done) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                   ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;

    const uint8_t* Data() const { return m_data; }
    size_t Length() const { return m_length; }

protected:
    ~LMemoryWriteStream() override;

private:
    bool Grow(size_t needed);

    uint8_t* m_data = nullptr;
    size_t m_length = 0;
    size_t m_capacity = 0;
    uint64_t m_position = 0;
};

// Holds one stream reference and releases it (streams are shared with GDI+).
template <class Stream> class LStreamRef {
public:
    explicit LStreamRef(Stream* stream) : m_stream(stream) {}
    LStreamRef(const LStreamRef&) = delete;
    LStreamRef& operator=(const LStreamRef&) = delete;
    ~LStreamRef() {
        if (m_stream)
            m_stream->Release();
    }
    Stream* operator->() const { return m_stream; }
    Stream* Get() const { return m_stream; }

private:
    Stream* m_stream;
};
