#include "quarn/crash/RunLockFile.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"
#include "quarn/system/WindowsVersion.h"

#include <ctime>

namespace {

constexpr LONG kSameBootTolerance = 2000;

constexpr wchar_t kItCrashedText[] =
    L"Did Corvane hang or crash when last run?\r\n\r\nClick 'It Crashed' if Corvane failed. Click "
    L"'Something Else' if it was because of something else (a hard logoff for example) or if "
    L"you did not notice anything wrong or don't remember.";
constexpr wchar_t kReportBugText[] =
    L"Oops! Corvane had an abnormal termination. Help us fix this problem by clicking 'Report "
    L"Bug' below and entering a bug report for our developers.\r\n\r\nWe appreciate your help!";

} // namespace

LRunLockFile::~LRunLockFile() {
    DeleteRunLockFile();
}

void LRunLockFile::SetPath(const wchar_t* path) {
    CopyStringW(path ? path : L"", m_path, MAX_PATH);
}

void LRunLockFile::BuildPath(wchar_t* out) const {
    if (m_path[0]) {
        CopyStringW(m_path, out, MAX_PATH);
        return;
    }
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    wchar_t user[128] = {};
    DWORD size = 128;
    GetUserNameW(user, &size);
    wchar_t name[160];
    FormatStringW(name, 160, L"_corvane_rl_%s", user);
    JoinFolderName(out, temp, name);
}

bool LRunLockFile::CreateHeld(const wchar_t* path, DWORD startTime, DWORD startTick) {
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD stamp[2] = {startTime, startTick};
    DWORD written = 0;
    WriteFile(file, stamp, sizeof stamp, &written, nullptr);
    FlushFileBuffers(file);
    m_file = file;
    CopyStringW(path, m_heldPath, MAX_PATH);
    return true;
}

LRunLockFile::LeftFile LRunLockFile::ReadLeftFile(const wchar_t* path, DWORD now, DWORD tick) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return LeftFile::HeldByRunningCopy;
    DWORD stamp[2] = {};
    DWORD read = 0;
    bool whole = ReadFile(file, stamp, sizeof stamp, &read, nullptr) && read == sizeof stamp;
    CloseHandle(file);
    DeleteFileW(path);
    if (!whole)
        return LeftFile::FromEarlierBoot;
    DWORD expected = stamp[1] + (now - stamp[0]) * 1000;
    LONG drift = LONG(tick - expected);
    bool sameBoot = drift > -kSameBootTolerance && drift < kSameBootTolerance;
    return sameBoot ? LeftFile::FromThisBoot : LeftFile::FromEarlierBoot;
}

bool LRunLockFile::CheckAbnormalTermination(LRunLockPrompt& prompt) {
    DWORD now = DWORD(time(nullptr));
    DWORD tick = GetTickCount();
    wchar_t path[MAX_PATH];
    BuildPath(path);
    DeleteRunLockFile();
    if (CreateHeld(path, now, tick))
        return false;
    LeftFile left = ReadLeftFile(path, now, tick);
    if (left == LeftFile::HeldByRunningCopy)
        return false;
    if (left == LeftFile::FromEarlierBoot) {
        CreateHeld(path, now, tick);
        return false;
    }
    if (prompt.Ask(kAbnormalTerminationTitle, kItCrashedText, L"It Crashed", L"Something Else")) {
        prompt.Pause(600);
        if (prompt.Ask(kAbnormalTerminationTitle, kReportBugText, L"Report Bug", L"No")) {
            unsigned major = 0, minor = 0;
            GetWindowsVersion(&major, &minor);
            wchar_t query[128];
            FormatStringW(query, 128, L"software=Corvane&version=3.01&xi=AbTermOrHang-Win%u%u",
                          major, minor);
            prompt.OpenBugReportPage(query);
        }
    }
    CreateHeld(path, now, tick);
    return true;
}

void LRunLockFile::DeleteRunLockFile() {
    if (m_file == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(m_file);
    m_file = INVALID_HANDLE_VALUE;
    for (int waited = 0; !DeleteFileW(m_heldPath) && waited < 200; waited += 10) {
        if (GetLastError() != ERROR_SHARING_VIOLATION)
            break;
        Sleep(10);
    }
    m_heldPath[0] = 0;
}

LRunLockFile& GetRunLockFile() {
    static LRunLockFile* file = new LRunLockFile();
    return *file;
}
