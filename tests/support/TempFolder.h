#pragma once
// A fresh folder below the temporary folder, removed with its files when the test ends.

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& Path() const { return m_path; }
    std::wstring File(const wchar_t* name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

// The whole contents of a file ("" when it cannot be read).
std::string ReadWholeFile(const std::wstring& path);
// How many files and folders match the pattern ("C:\\folder\\*.dat").
int CountMatches(const std::wstring& pattern);
