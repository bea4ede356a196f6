#include "crm/install/PendingFiles.h"

#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileSystem.h"

#include <windows.h>

LPendingFiles::~LPendingFiles() {
    for (size_t i = m_committed; i < m_files.size(); ++i)
        FileSystem().Delete(m_files[i].temporary.c_str());
}

const std::wstring& LPendingFiles::Add(const std::wstring& target) {
    m_files.push_back({target, target + L".part"});
    return m_files.back().temporary;
}

bool LPendingFiles::Commit(std::wstring* failedTarget) {
    for (; m_committed < m_files.size(); ++m_committed) {
        const Pending& file = m_files[m_committed];
        if (!ReplaceFileRetry(file.temporary.c_str(), file.target.c_str())) {
            *failedTarget = file.target;
            return false;
        }
    }
    return true;
}
