#pragma once
// Image buffers: a descriptor of the pixel layout plus owned, reusable pixel storage.

#include <cstddef>
#include <cstdint>

// Pixel format codes.
enum : int32_t {
    kImageNone = -1,
    kImageBgra32 = 0,   // bytes B, G, R, A (the 32-bit value 0xAARRGGBB)
    kImageBgr24 = 1,    // bytes B, G, R
    kImageRgb565 = 2,   // 16-bit: red 15-11, green 10-5, blue 4-0
    kImageArgb1555 = 3, // 16-bit: alpha 15, red 14-10, green 9-5, blue 4-0
    kImageRgb555 = 4,   // 16-bit: red 14-10, green 9-5, blue 4-0, bit 15 unused
    kImageRgba32 = 5,   // bytes R, G, B, A
    kImageIndex4 = 6,   // 4-bit index image
    kImageByte8 = 7,    // 8-bit index or grey
};

// Bits per pixel of a format code; 0 for codes outside 0-7.
int ImageBitsPerPixel(int32_t format);
// Row stride: width x bits per pixel / 8, rounded up to 4 bytes; 0 for a bad format or when the
// row does not fit 32 bits.
uint32_t ImageStride(int32_t format, int32_t width);

struct LImageInfo {
    LImageInfo() = default;
    LImageInfo(int32_t format, int32_t height, int32_t width, bool bottomUp);

    int32_t format = kImageNone;
    int32_t width = 0;
    int32_t height = 0;
    int32_t resolutionX = 0; // pixels per metre, 0 when unknown
    int32_t resolutionY = 0;
    uint32_t stride = 0;
    bool bottomUp = false; // the first row in memory is the bottom row of the picture
};

// Pixel storage kinds.
enum : int { kStorageNone = 0, kStorageHeap = 1 };

class LPixelStorage {
public:
    LPixelStorage() = default;
    LPixelStorage(const LPixelStorage&) = delete;
    LPixelStorage& operator=(const LPixelStorage&) = delete;
    virtual ~LPixelStorage() = default;
    virtual bool CanReuse(int kind, size_t size) const;
    virtual int Kind() const { return kStorageNone; }
    uint8_t* Data() const { return m_data; }

protected:
    uint8_t* m_data = nullptr;
};

// Storage from the guarded allocator, aligned to 16 bytes.
class LHeapPixelStorage : public LPixelStorage {
public:
    ~LHeapPixelStorage() override;
    // Null when the allocation fails.
    static LHeapPixelStorage* Create(size_t capacity);
    bool CanReuse(int kind, size_t size) const override;
    int Kind() const override { return kStorageHeap; }
    size_t Capacity() const { return m_capacity; }

private:
    LHeapPixelStorage() = default;
    void* m_block = nullptr;
    size_t m_capacity = 0;
};

class LImage {
public:
    LImage() = default;
    explicit LImage(const LImageInfo& info) { Allocate(info); }
    LImage(const LImage&) = delete;
    LImage& operator=(const LImage&) = delete;
    ~LImage() { Reset(); }

    // Takes the descriptor (its stride recomputed) and gets stride x height bytes, reusing
    // the current storage when it allows; an overflowing size or a failed allocation leaves the
    // image reset. Answers IsValid().
    bool Allocate(const LImageInfo& info);
    void Reset();
    bool IsValid() const;
    // Stride x height, 0 on overflow.
    size_t DataSize() const;

    const LImageInfo& Info() const { return m_info; }
    int32_t Format() const { return m_info.format; }
    int32_t Width() const { return m_info.width; }
    int32_t Height() const { return m_info.height; }
    uint32_t Stride() const { return m_info.stride; }
    bool BottomUp() const { return m_info.bottomUp; }
    void SetResolution(int32_t x, int32_t y) {
        m_info.resolutionX = x;
        m_info.resolutionY = y;
    }
    uint8_t* Data() const { return m_storage ? m_storage->Data() : nullptr; }
    const LPixelStorage* Storage() const { return m_storage; }
    // Row y in memory order.
    uint8_t* Row(int32_t y) const { return Data() + size_t(y) * m_info.stride; }
    // Row y of the picture, counted from its top.
    uint8_t* PictureRow(int32_t y) const {
        return Row(m_info.bottomUp ? m_info.height - 1 - y : y);
    }
    // Fills every byte (a cleared format-0 image is transparent black).
    void Fill(uint8_t value);

private:
    LImageInfo m_info;
    LPixelStorage* m_storage = nullptr;
};

// Requests above 1,000,000 bytes fail when they exceed half of the free-memory estimate.
void* GuardedAlloc(size_t size);
void GuardedFree(void* block);
// The smaller of available physical and available virtual memory.
uint64_t GetFreeMemoryEstimate();
// Tests replace the estimate; null restores the real one.
void SetFreeMemoryEstimateHook(uint64_t (*hook)());

// Memory copy that moves large blocks of equal alignment in 128-byte SSE2 steps.
void CopyPixels(size_t length, void* destination, const void* source);
