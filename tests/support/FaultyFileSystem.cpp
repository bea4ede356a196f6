#include "FaultyFileSystem.h"

#include <cwctype>

FaultyFileSystem::FaultyFileSystem() {
    SetFileSystem(this);
}

FaultyFileSystem::~FaultyFileSystem() {
    SetFileSystem(nullptr);
}

std::wstring FaultyFileSystem::Normal(const std::wstring& path) {
    std::wstring lower;
    for (wchar_t c : path)
        lower += c == L'/' ? L'\\' : static_cast<wchar_t>(towlower(c));
    return lower;
}

void FaultyFileSystem::FailOpens(const std::wstring& path, DWORD error) {
    failingPath = Normal(path);
    failingError = error;
}

HANDLE FaultyFileSystem::Create(const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition,
                                DWORD attributes) {
    ++creates;
    std::wstring normal = Normal(path);
    auto holding = heldFor.find(normal);
    if (held.count(normal) || (holding != heldFor.end() && holding->second-- > 0)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    if (!failingPath.empty() && normal == failingPath) {
        SetLastError(failingError);
        return INVALID_HANDLE_VALUE;
    }
    return LFileSystem::Create(path, access, sharing, disposition, attributes);
}

bool FaultyFileSystem::Write(HANDLE file, const void* bytes, DWORD n, DWORD* done) {
    if (++writes == failWriteNumber) {
        *done = 0;
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    return LFileSystem::Write(file, bytes, n, done);
}

bool FaultyFileSystem::Move(const wchar_t* from, const wchar_t* to) {
    if (held.count(Normal(from)) || held.count(Normal(to))) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return false;
    }
    return LFileSystem::Move(from, to);
}

bool FaultyFileSystem::Delete(const wchar_t* path) {
    if (held.count(Normal(path))) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return false;
    }
    return LFileSystem::Delete(path);
}

bool FaultyFileSystem::SetEnd(HANDLE file) {
    int64_t position = 0;
    int64_t size = 0;
    std::string contents;
    if (Seek(file, 0, FILE_CURRENT, &position) && GetSize(file, &size) && Seek(file, 0, FILE_BEGIN, nullptr)) {
        contents.resize(size_t(size));
        DWORD done = 0;
        if (size > 0 && Read(file, &contents[0], DWORD(size), &done))
            contents.resize(done);
        Seek(file, position, FILE_BEGIN, nullptr);
    }
    contentsBeforeCut.push_back(contents);
    return LFileSystem::SetEnd(file);
}

void FaultyFileSystem::FailCopiesOf(const std::wstring& path, DWORD error) {
    failingCopyPath = Normal(path);
    failingCopyError = error;
}

bool FaultyFileSystem::Copy(const wchar_t* from, const wchar_t* to, bool failIfExists) {
    std::wstring normal = Normal(from);
    if (held.count(normal)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return false;
    }
    if (!failingCopyPath.empty() && normal == failingCopyPath) {
        SetLastError(failingCopyError);
        return false;
    }
    return LFileSystem::Copy(from, to, failIfExists);
}

void FaultyFileSystem::Sleep(DWORD ms) {
    sleeps.push_back(ms);
    if (realSleep)
        LFileSystem::Sleep(ms);
}
