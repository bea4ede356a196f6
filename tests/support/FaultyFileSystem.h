#pragma once
// A file system for tests: passes every call on to the real one, and on request answers
// "sharing violation" for the paths it holds, fails the Nth write, fails opens or copies of a
// path with another error, and records the waits of the retry rule instead of sleeping.

#include "quarn/files/LFileSystem.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class FaultyFileSystem : public LFileSystem {
public:
    // Attaches itself for the lifetime of the object.
    FaultyFileSystem();
    ~FaultyFileSystem() override;

    HANDLE Create(const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition,
                  DWORD attributes) override;
    bool Write(HANDLE file, const void* bytes, DWORD n, DWORD* done) override;
    // Keeps the file's contents as they are just before the cut in contentsBeforeCut: what a
    // reader finds when the writer dies between its write and the cut.
    bool SetEnd(HANDLE file) override;
    bool Move(const wchar_t* from, const wchar_t* to) override;
    bool Delete(const wchar_t* path) override;
    bool Copy(const wchar_t* from, const wchar_t* to, bool failIfExists) override;
    void Sleep(DWORD ms) override;

    // Opens, moves and deletes of the path fail with a sharing violation until released.
    void Hold(const std::wstring& path) { held.insert(Normal(path)); }
    void Release(const std::wstring& path) { held.erase(Normal(path)); }
    // Only the next count opens of the path fail with a sharing violation (a holder that lets
    // go after a while).
    void HoldFor(const std::wstring& path, int count) { heldFor[Normal(path)] = count; }
    // Opens of the path fail with this error.
    void FailOpens(const std::wstring& path, DWORD error);
    // Copies of the file fail with this error (held files fail with a sharing violation).
    void FailCopiesOf(const std::wstring& path, DWORD error);

    // The write with this number (1 for the next one) fails with ERROR_DISK_FULL; 0 for none.
    int failWriteNumber = 0;
    int creates = 0;
    int writes = 0;
    std::vector<DWORD> sleeps;
    std::vector<std::string> contentsBeforeCut;
    // When true the recorded waits are really slept.
    bool realSleep = false;

private:
    static std::wstring Normal(const std::wstring& path);

    std::set<std::wstring> held;
    std::map<std::wstring, int> heldFor;
    std::wstring failingPath;
    DWORD failingError = 0;
    std::wstring failingCopyPath;
    DWORD failingCopyError = 0;
};
