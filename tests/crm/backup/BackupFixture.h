#pragma once
// A private data root with a little of everything (two businesses, notes with a file, web
// sessions, logs), settings in a sandbox, and a folder beside it for backups and sources.

#include "crm/backup/FolderPicker.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Answers the picker with the folders given, in turn, then cancels.
class ScriptedPicker : public BackupFolderPicker {
public:
    ScriptedPicker() { SetFolderPicker(this); }
    ~ScriptedPicker() override { SetFolderPicker(nullptr); }
    bool Pick(HWND owner, wchar_t* path, const wchar_t* title) override;
    std::vector<std::wstring> answers;
    size_t next = 0;
    std::vector<std::wstring> titles, starts;
};

class BackupFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the folder, making the folders on its way.
    static void Put(const std::wstring& folder, const wchar_t* relative, const std::string& bytes);
    // Fills a folder the way a business data root looks; the marker tells two apart.
    static void FillDataFolder(const std::wstring& folder, const std::string& marker);
    // diff -r of two folders through the Linux tool, leaving out the names given (-x); true
    // when they are equal. The differences go into *report.
    static bool SameTree(const std::wstring& a, const std::wstring& b, const std::string& exclude,
                         std::string* report);
    // The folder names directly inside a folder, sorted.
    static std::vector<std::wstring> FoldersIn(const std::wstring& folder);

    TestFolder m_sandbox;
    RegistrySandbox m_settings;
    std::wstring m_root;  // the data root
    std::wstring m_other; // outside it: targets and sources
};
