#include "quarn/image/LImage.h"

#include "quarn/image/CpuFeatures.h"

#include <windows.h>
#include <emmintrin.h>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

uint64_t (*g_freeMemoryHook)() = nullptr;

constexpr size_t kGuardLimit = 1000000;
constexpr size_t kStorageAlign = 16;

} // namespace

int ImageBitsPerPixel(int32_t format) {
    static const int kBits[] = {32, 24, 16, 16, 16, 32, 4, 8};
    return format >= 0 && format <= 7 ? kBits[format] : 0;
}

uint32_t ImageStride(int32_t format, int32_t width) {
    int bits = ImageBitsPerPixel(format);
    if (bits == 0 || width < 0)
        return 0;
    uint64_t bytes = (uint64_t(width) * bits + 7) / 8;
    bytes = (bytes + 3) & ~uint64_t(3);
    return bytes > 0xFFFFFFFFu ? 0 : uint32_t(bytes);
}

LImageInfo::LImageInfo(int32_t format, int32_t height, int32_t width, bool bottomUp)
    : format(format), width(width), height(height), stride(ImageStride(format, width)),
      bottomUp(bottomUp) {}

bool LPixelStorage::CanReuse(int, size_t) const {
    return false;
}

LHeapPixelStorage::~LHeapPixelStorage() {
    GuardedFree(m_block);
}

LHeapPixelStorage* LHeapPixelStorage::Create(size_t capacity) {
    void* block = GuardedAlloc(capacity + kStorageAlign);
    if (!block)
        return nullptr;
    auto* storage = new (std::nothrow) LHeapPixelStorage;
    if (!storage) {
        GuardedFree(block);
        return nullptr;
    }
    storage->m_block = block;
    storage->m_capacity = capacity;
    uintptr_t address =
        (reinterpret_cast<uintptr_t>(block) + kStorageAlign - 1) & ~uintptr_t(kStorageAlign - 1);
    storage->m_data = reinterpret_cast<uint8_t*>(address);
    return storage;
}

bool LHeapPixelStorage::CanReuse(int kind, size_t size) const {
    return kind == kStorageHeap && m_capacity / 2 <= size && size <= m_capacity;
}

bool LImage::Allocate(const LImageInfo& info) {
    LImageInfo wanted = info;
    wanted.stride = ImageStride(info.format, info.width);
    uint64_t size = uint64_t(wanted.stride) * uint64_t(info.height < 0 ? 0 : info.height);
    if (size >= 0xFFFFFFFFu || wanted.stride == 0 || info.height <= 0) {
        Reset();
        return false;
    }
    if (!m_storage || !m_storage->CanReuse(kStorageHeap, size_t(size))) {
        delete m_storage;
        m_storage = LHeapPixelStorage::Create(size_t(size));
        if (!m_storage) {
            Reset();
            return false;
        }
    }
    m_info = wanted;
    return IsValid();
}

void LImage::Reset() {
    delete m_storage;
    m_storage = nullptr;
    m_info = LImageInfo();
}

bool LImage::IsValid() const {
    return m_storage && m_info.format != kImageNone && m_info.width > 0 && m_info.height > 0 &&
           m_info.stride != 0;
}

size_t LImage::DataSize() const {
    uint64_t size = uint64_t(m_info.stride) * uint64_t(m_info.height < 0 ? 0 : m_info.height);
    return size > 0xFFFFFFFFu ? 0 : size_t(size);
}

void LImage::Fill(uint8_t value) {
    if (IsValid())
        memset(Data(), value, DataSize());
}

void* GuardedAlloc(size_t size) {
    if (size > kGuardLimit && size > GetFreeMemoryEstimate() / 2)
        return nullptr;
    return malloc(size);
}

void GuardedFree(void* block) {
    free(block);
}

uint64_t GetFreeMemoryEstimate() {
    if (g_freeMemoryHook)
        return g_freeMemoryHook();
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return 0;
    return status.ullAvailPhys < status.ullAvailVirtual ? status.ullAvailPhys
                                                        : status.ullAvailVirtual;
}

void SetFreeMemoryEstimateHook(uint64_t (*hook)()) {
    g_freeMemoryHook = hook;
}

void CopyPixels(size_t length, void* destination, const void* source) {
    auto* out = static_cast<uint8_t*>(destination);
    auto* in = static_cast<const uint8_t*>(source);
    uintptr_t misalign = reinterpret_cast<uintptr_t>(out) & 15;
    bool sameAlignment = misalign == (reinterpret_cast<uintptr_t>(in) & 15);
    if (length < 1024 || !sameAlignment || !GetCpuFeatures().sse2) {
        memcpy(out, in, length);
        return;
    }
    // Bring both to a 16-byte boundary, then move 128 bytes per step.
    size_t head = misalign ? 16 - misalign : 0;
    memcpy(out, in, head);
    out += head;
    in += head;
    length -= head;
    while (length >= 128) {
        auto* s = reinterpret_cast<const __m128i*>(in);
        auto* d = reinterpret_cast<__m128i*>(out);
        __m128i a0 = _mm_load_si128(s + 0), a1 = _mm_load_si128(s + 1);
        __m128i a2 = _mm_load_si128(s + 2), a3 = _mm_load_si128(s + 3);
        __m128i a4 = _mm_load_si128(s + 4), a5 = _mm_load_si128(s + 5);
        __m128i a6 = _mm_load_si128(s + 6), a7 = _mm_load_si128(s + 7);
        _mm_store_si128(d + 0, a0);
        _mm_store_si128(d + 1, a1);
        _mm_store_si128(d + 2, a2);
        _mm_store_si128(d + 3, a3);
        _mm_store_si128(d + 4, a4);
        _mm_store_si128(d + 5, a5);
        _mm_store_si128(d + 6, a6);
        _mm_store_si128(d + 7, a7);
        in += 128;
        out += 128;
        length -= 128;
    }
    memcpy(out, in, length);
}
