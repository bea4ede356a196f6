#pragma once
// The file operations that shared files (records, logs) go through. Tests attach a file system
// of their own that passes calls on to the real one and makes the Nth write fail, answers
// "sharing violation" for a path, or records the waits of the retry rule. Every operation
// reports failure as Win32 does: a false or invalid result with the error in GetLastError.

#include <windows.h>
#include <cstdint>

class LFileSystem {
public:
    virtual ~LFileSystem() = default;
    virtual HANDLE Create(const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition,
                          DWORD attributes);
    virtual bool Read(HANDLE file, void* bytes, DWORD n, DWORD* done);
    virtual bool Write(HANDLE file, const void* bytes, DWORD n, DWORD* done);
    // Moves the file pointer; method is FILE_BEGIN, FILE_CURRENT or FILE_END.
    virtual bool Seek(HANDLE file, int64_t distance, DWORD method, int64_t* position);
    virtual bool GetSize(HANDLE file, int64_t* size);
    virtual bool SetEnd(HANDLE file);
    virtual bool Close(HANDLE file);
    virtual bool Move(const wchar_t* from, const wchar_t* to);
    virtual bool Delete(const wchar_t* path);
    virtual bool Copy(const wchar_t* from, const wchar_t* to, bool failIfExists);
    virtual bool RemoveFolder(const wchar_t* path);
    // The waits of the sharing-violation retry rule.
    virtual void Sleep(DWORD ms);
};

// The file system in use: the one attached last, else the real one.
LFileSystem& FileSystem();
// Attaches a file system (the caller keeps it alive); null goes back to the real one.
void SetFileSystem(LFileSystem* fileSystem);

// Owns a file handle opened through FileSystem(); closes it through the same.
class LFileHandle {
public:
    LFileHandle() = default;
    explicit LFileHandle(HANDLE file) : m_file(file) {}
    LFileHandle(const LFileHandle&) = delete;
    LFileHandle& operator=(const LFileHandle&) = delete;
    ~LFileHandle() { Close(); }

    bool IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_file; }
    void Reset(HANDLE file);
    // Hands the handle to the caller, who closes it.
    HANDLE Release();
    bool Close();

private:
    HANDLE m_file = INVALID_HANDLE_VALUE;
};
