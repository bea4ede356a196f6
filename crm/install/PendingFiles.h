#pragma once
// Files written under temporary names beside their targets, renamed over them together at the
// end. What was not renamed is deleted when the list goes.

#include <string>
#include <vector>

class LPendingFiles {
public:
    LPendingFiles() = default;
    LPendingFiles(const LPendingFiles&) = delete;
    LPendingFiles& operator=(const LPendingFiles&) = delete;
    ~LPendingFiles();

    // The temporary name of a target ("<target>.part"), kept for Commit.
    const std::wstring& Add(const std::wstring& target);
    // Renames every temporary file over its target (waiting on sharing violations); on the
    // first failure *failedTarget names it and the rest are deleted.
    bool Commit(std::wstring* failedTarget);

private:
    struct Pending {
        std::wstring target;
        std::wstring temporary;
    };
    std::vector<Pending> m_files;
    size_t m_committed = 0;
};
