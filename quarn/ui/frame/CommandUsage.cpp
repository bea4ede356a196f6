#include "quarn/ui/frame/CommandUsage.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

// Touched only by the GUI thread.
std::vector<LCommandUseEntry>& Table() {
    static std::vector<LCommandUseEntry> table;
    return table;
}

constexpr DWORD kOpenBudgetMs = 1000;

void PutUint32(unsigned char* out, uint32_t n) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(n >> (8 * i));
}

uint32_t GetUint32(const unsigned char* in) {
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

} // namespace

void CountCommandUse(uint32_t commandId) {
    if (commandId == 0)
        return;
    std::vector<LCommandUseEntry>& table = Table();
    if (table.empty())
        table.resize(kUsageTableFirstSize, LCommandUseEntry{0, 0});
    LCommandUseEntry* firstFree = nullptr;
    for (LCommandUseEntry& entry : table) {
        if (entry.commandId == commandId) {
            ++entry.count;
            return;
        }
        if (!firstFree && entry.commandId == 0)
            firstFree = &entry;
    }
    if (firstFree) {
        *firstFree = {commandId, 1};
        return;
    }
    size_t used = table.size();
    table.resize(used * 2, LCommandUseEntry{0, 0});
    table[used] = {commandId, 1};
}

const LCommandUseEntry* GetUsageCounts(int* entryCount) {
    *entryCount = int(Table().size());
    return Table().data();
}

uint32_t GetCommandUseCount(uint32_t commandId) {
    for (const LCommandUseEntry& entry : Table()) {
        if (commandId && entry.commandId == commandId)
            return entry.count;
    }
    return 0;
}

void ResizeUsageCounts(int n) {
    Table().assign(size_t(n > 0 ? n : 0), LCommandUseEntry{0, 0});
}

void GetUsageCountsPath(wchar_t* out) {
    wchar_t folder[MAX_PATH + 1] = L"";
    GetTempPathW(MAX_PATH, folder);
    FormatEscaped(out, 260, L"%s%s.txt", folder, L"CorvaneCounts");
}

void LoadUsageCounts() {
    wchar_t path[260];
    GetUsageCountsPath(path);
    HANDLE file = OpenFileForReading(path, kOpenBudgetMs);
    if (file == INVALID_HANDLE_VALUE)
        return;
    unsigned char header[4];
    if (ReadFileBlock(file, header, 4) == 4) {
        uint32_t count = GetUint32(header);
        if (count > uint32_t(kUsageCountsMaxLoaded))
            count = kUsageCountsMaxLoaded;
        std::vector<unsigned char> bytes(size_t(count) * 8);
        int got = count ? ReadFileBlock(file, bytes.data(), bytes.size()) : 0;
        if (got >= 0) {
            count = uint32_t(got) / 8;
            if (Table().size() != count)
                ResizeUsageCounts(int(count));
            for (uint32_t i = 0; i < count; ++i)
                Table()[i] = {GetUint32(&bytes[i * 8]), GetUint32(&bytes[i * 8 + 4])};
        }
    }
    CloseHandle(file);
}

bool WriteUsageCounts() {
    wchar_t path[260];
    GetUsageCountsPath(path);
    const std::vector<LCommandUseEntry>& table = Table();
    std::vector<unsigned char> bytes(4 + table.size() * 8);
    PutUint32(bytes.data(), uint32_t(table.size()));
    for (size_t i = 0; i < table.size(); ++i) {
        PutUint32(&bytes[4 + i * 8], table[i].commandId);
        PutUint32(&bytes[8 + i * 8], table[i].count);
    }
    HANDLE file = CreateFileForWritingRetry(path, kOpenBudgetMs);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool written = WriteFileBytes(file, bytes.data(), bytes.size());
    CloseHandle(file);
    return written;
}

bool DeleteUsageCounts() {
    wchar_t path[260];
    GetUsageCountsPath(path);
    return DeleteFileW(path) || GetLastError() == ERROR_FILE_NOT_FOUND;
}
