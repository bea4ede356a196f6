#include "crm/install/InstallPayload.h"

#include "quarn/files/FileIO.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/install/WebFiles.h"
#include "quarn/threads/LJobContext.h"

#include <memory>

namespace {

// Rows 10 and 29 are the two libraries; every other row is the next web file.
constexpr size_t kContactLibraryRow = 9;
constexpr size_t kCompressionLibraryRow = kInstallFileCount - 1;
constexpr size_t kCheckBlock = 64 * 1024;

uint32_t LittleEndian32(const unsigned char* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

} // namespace

InstallFileRow InstallFileAt(size_t index) {
    if (index == kContactLibraryRow)
        return {nullptr, L"farlink.dll"};
    if (index == kCompressionLibraryRow)
        return {nullptr, L"zlib1.dll"};
    size_t web = index < kContactLibraryRow ? index : index - 1;
    return {L"Web", web < kWebFileCount ? kWebFileNames[web] : L""};
}

PayloadCheck CheckPayload(HANDLE payload, PayloadLayout* layout, LJobContext& job) {
    LFileSystem& files = FileSystem();
    const int64_t trailerLength = 4 * kInstallFileCount + 4;
    int64_t length = 0;
    if (!files.GetSize(payload, &length))
        return PayloadCheck::Unreadable;
    if (length < trailerLength)
        return PayloadCheck::LengthMismatch;
    unsigned char trailer[4 * kInstallFileCount + 4];
    DWORD done = 0;
    if (!files.Seek(payload, length - trailerLength, FILE_BEGIN, nullptr) ||
        !files.Read(payload, trailer, sizeof trailer, &done) || done != sizeof trailer)
        return PayloadCheck::Unreadable;
    layout->dataLength = 0;
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        layout->sizes[i] = LittleEndian32(trailer + 4 * i);
        layout->dataLength += layout->sizes[i];
    }
    layout->checksum = LittleEndian32(trailer + 4 * kInstallFileCount);
    if (layout->dataLength + trailerLength != static_cast<uint64_t>(length))
        return PayloadCheck::LengthMismatch;

    if (!files.Seek(payload, 0, FILE_BEGIN, nullptr))
        return PayloadCheck::Unreadable;
    auto block = std::make_unique<unsigned char[]>(kCheckBlock);
    uint32_t sum = 0;
    for (uint64_t left = layout->dataLength; left > 0;) {
        if (job.IsCancelled())
            return PayloadCheck::Cancelled;
        DWORD want = static_cast<DWORD>(left < kCheckBlock ? left : kCheckBlock);
        if (!files.Read(payload, block.get(), want, &done) || done == 0)
            return PayloadCheck::Unreadable;
        for (DWORD i = 0; i < done; ++i)
            sum += block[i];
        left -= done;
    }
    return sum == layout->checksum ? PayloadCheck::Good : PayloadCheck::ChecksumMismatch;
}
