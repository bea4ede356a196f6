#include "BackupFixture.h"

#include "quarn/files/DataRoot.h"
#include "quarn/files/FolderTree.h"
#include "support/UnixTool.h"

#include <windows.h>

#include <algorithm>

bool ScriptedPicker::Pick(HWND, wchar_t* path, const wchar_t* title) {
    titles.push_back(title);
    starts.push_back(path);
    if (next >= answers.size())
        return false;
    wcscpy(path, answers[next++].c_str());
    return true;
}

void BackupFixture::SetUp() {
    ASSERT_TRUE(m_settings.IsActive());
    m_root = m_sandbox.Join(L"Corvane");
    m_other = m_sandbox.Join(L"Elsewhere");
    ASSERT_TRUE(CreateDirectoryW(m_root.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(m_other.c_str(), nullptr));
    SetDataRootFolder(m_root.c_str());
    FillDataFolder(m_root, "old");
}

void BackupFixture::TearDown() {
    SetDataRootFolder(nullptr);
}

void BackupFixture::Put(const std::wstring& folder, const wchar_t* relative,
                        const std::string& bytes) {
    std::wstring path = folder + L"\\" + relative;
    std::wstring parent = path.substr(0, path.rfind(L'\\'));
    CreateFolderTree(parent.c_str());
    WriteFileBytes(path, bytes);
}

void BackupFixture::FillDataFolder(const std::wstring& folder, const std::string& marker) {
    Put(folder, L"Contacts\\1.dat", "Name=" + marker + "%20contact");
    Put(folder, L"Leads\\2.dat", "Name=" + marker + "%20lead");
    Put(folder, L"Todos\\3.dat", "Subject=" + marker);
    Put(folder, L"Notes\\4.dat", "Text=" + marker);
    Put(folder, L"Notes\\4\\price list.pdf", std::string("%PDF-1.4 \0\xff ", 12) + marker);
    Put(folder, L"Misc\\Company.dat", "Name=" + marker + "%20Ltd");
    Put(folder, L"Misc\\Options.dat", "Init=1");
    Put(folder, L"MultiBus\\1\\Misc\\Company.dat", "Name=" + marker + "%20branch");
    Put(folder, L"MultiBus\\1\\Contacts\\9.dat", "Name=" + marker);
    Put(folder, L"MultiBus\\1\\Misc\\Options.dat", "Init=1");
    Put(folder, L"Logs\\2026-01-02 Corvane Customer Database Log.txt", marker + " log\r\n");
    Put(folder, L"SessionData\\s1.dat", "User=" + marker);
}

bool BackupFixture::SameTree(const std::wstring& a, const std::wstring& b,
                             const std::string& exclude, std::string* report) {
    std::string command = "diff -r ";
    if (!exclude.empty())
        command += "-x " + ShellQuote(exclude) + " ";
    command += ShellQuote(UnixPath(a)) + " " + ShellQuote(UnixPath(b));
    return RunUnixShell(command, report) == 0;
}

std::vector<std::wstring> BackupFixture::FoldersIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != L'.')
            names.push_back(found.cFileName);
    while (FindNextFileW(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}
