#include "quarn/web/UploadProgressTable.h"

#include "quarn/base/LStringMap.h"
#include "quarn/base/TextConvert.h"

#include <windows.h>

#include <cwchar>

namespace {

class UploadProgressTable {
public:
    UploadProgressTable() { InitializeCriticalSection(&m_lock); }
    ~UploadProgressTable() { DeleteCriticalSection(&m_lock); }
    UploadProgressTable(const UploadProgressTable&) = delete;
    UploadProgressTable& operator=(const UploadProgressTable&) = delete;

    void Add(int64_t added, int64_t total, int browserId) {
        wchar_t key[16];
        FormatStringW(key, 16, L"%d", browserId);
        EnterCriticalSection(&m_lock);
        int64_t read = 0;
        int64_t ignored = 0;
        Parse(m_map.Get(key, L""), &read, &ignored);
        wchar_t value[48];
        FormatStringW(value, 48, L"%lld %lld", static_cast<long long>(read + added),
                      static_cast<long long>(total));
        m_map.Set(key, value);
        LeaveCriticalSection(&m_lock);
    }

    bool Get(int browserId, int64_t* read, int64_t* total) {
        wchar_t key[16];
        FormatStringW(key, 16, L"%d", browserId);
        EnterCriticalSection(&m_lock);
        bool found = m_map.Has(key);
        Parse(m_map.Get(key, L""), read, total);
        LeaveCriticalSection(&m_lock);
        return found;
    }

private:
    static void Parse(const wchar_t* text, int64_t* first, int64_t* second) {
        wchar_t* end = nullptr;
        *first = wcstoll(text, &end, 10);
        *second = wcstoll(end, nullptr, 10);
    }

    CRITICAL_SECTION m_lock;
    LStringMap m_map;
};

UploadProgressTable& Table() {
    static UploadProgressTable table;
    return table;
}

} // namespace

void AddUploadProgress(int64_t addedBytes, int64_t totalBytes, int browserId) {
    Table().Add(addedBytes, totalBytes, browserId);
}

bool GetUploadProgress(int browserId, int64_t* bytesRead, int64_t* totalBytes) {
    return Table().Get(browserId, bytesRead, totalBytes);
}
