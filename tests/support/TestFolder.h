#pragma once
// A private folder for one test under the temporary folder, deleted with everything in it when
// the test ends.

#include "quarn/files/FileIO.h"

#include <string>

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const wchar_t* Path() const { return m_path.c_str(); }
    // The folder joined with a relative name.
    std::wstring Join(const wchar_t* name) const;

private:
    std::wstring m_path;
};

// Whole-file helpers for checking what the program wrote.
std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
// The library's FileExists for the paths tests build.
inline bool FileExists(const std::wstring& path) {
    return FileExists(path.c_str());
}
