#include "quarn/files/LFileSystem.h"

namespace {

LFileSystem g_realFileSystem;
LFileSystem* g_fileSystem = &g_realFileSystem;

} // namespace

HANDLE LFileSystem::Create(const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition,
                           DWORD attributes) {
    return CreateFileW(path, access, sharing, nullptr, disposition, attributes, nullptr);
}

bool LFileSystem::Read(HANDLE file, void* bytes, DWORD n, DWORD* done) {
    return ReadFile(file, bytes, n, done, nullptr) != FALSE;
}

bool LFileSystem::Write(HANDLE file, const void* bytes, DWORD n, DWORD* done) {
    return WriteFile(file, bytes, n, done, nullptr) != FALSE;
}

bool LFileSystem::Seek(HANDLE file, int64_t distance, DWORD method, int64_t* position) {
    LARGE_INTEGER move;
    move.QuadPart = distance;
    LARGE_INTEGER now;
    if (!SetFilePointerEx(file, move, &now, method))
        return false;
    if (position)
        *position = now.QuadPart;
    return true;
}

bool LFileSystem::GetSize(HANDLE file, int64_t* size) {
    LARGE_INTEGER n;
    if (!GetFileSizeEx(file, &n))
        return false;
    *size = n.QuadPart;
    return true;
}

bool LFileSystem::SetEnd(HANDLE file) {
    return SetEndOfFile(file) != FALSE;
}

bool LFileSystem::Close(HANDLE file) {
    return CloseHandle(file) != FALSE;
}

bool LFileSystem::Move(const wchar_t* from, const wchar_t* to) {
    return MoveFileW(from, to) != FALSE;
}

bool LFileSystem::Delete(const wchar_t* path) {
    return DeleteFileW(path) != FALSE;
}

bool LFileSystem::Copy(const wchar_t* from, const wchar_t* to, bool failIfExists) {
    return CopyFileW(from, to, failIfExists) != FALSE;
}

bool LFileSystem::RemoveFolder(const wchar_t* path) {
    return RemoveDirectoryW(path) != FALSE;
}

void LFileSystem::Sleep(DWORD ms) {
    ::Sleep(ms);
}

LFileSystem& FileSystem() {
    return *g_fileSystem;
}

void SetFileSystem(LFileSystem* fileSystem) {
    g_fileSystem = fileSystem ? fileSystem : &g_realFileSystem;
}

void LFileHandle::Reset(HANDLE file) {
    Close();
    m_file = file;
}

HANDLE LFileHandle::Release() {
    HANDLE file = m_file;
    m_file = INVALID_HANDLE_VALUE;
    return file;
}

bool LFileHandle::Close() {
    if (!IsOpen())
        return true;
    bool closed = FileSystem().Close(m_file);
    m_file = INVALID_HANDLE_VALUE;
    return closed;
}
