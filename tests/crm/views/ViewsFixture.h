#pragma once
// The real main window with the record views of this build on a private data folder and
// settings sandbox, created without the program's message loop so that tests drive the
// controls by their ids.

#include "crm/main/MainWindow.h"
#include "crm/views/AccountListWindow.h"
#include "crm/views/HomePage.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The text (and title) of the balloon the window shows, which is then closed; false when it
// shows none.
bool TakeBalloonOf(LWindow& owner, std::wstring* text, std::wstring* title = nullptr);

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A record file: name=value pairs joined by '&'.
    void PutRecord(const wchar_t* table, const wchar_t* id, const char* line);
    std::wstring RecordPath(const wchar_t* table, const wchar_t* id) const;
    bool RecordExists(const wchar_t* table, const wchar_t* id) const;
    // A field as the file holds it now ("<missing>" for no file, "<absent>" for no field).
    std::wstring Field(const wchar_t* table, const wchar_t* id, const wchar_t* name) const;
    std::vector<std::wstring> RecordIds(const wchar_t* table) const;

    // Builds and shows the main window; Stop destroys it (as the end of the program does).
    void Start();
    void Stop();
    void ShowAccounts();
    AccountListWindow& Accounts();
    AccountPropertyPanel& Panel() { return Accounts().Panel(); }
    HomePage& Dashboard();

    // Typing: the control gets the focus and the text (its change notification marks the
    // window pending); Leave moves the focus on, which saves it.
    void Type(int controlId, const wchar_t* text);
    void Leave();
    void SelectAccountRow(int row);
    // The names in the account list, in the order shown, and the selected rows.
    std::vector<std::wstring> ListNames();
    std::vector<int> SelectedRows();
    // Pumps for the time; a balloon that appears is read and closed at once (its own loop
    // would otherwise hold the test for its 15 seconds).
    void PumpWatching(DWORD ms);
    // The text and title of the last balloon of the panel or the window ("" when none), and
    // forgets it.
    std::wstring TakeBalloon(std::wstring* title = nullptr);

    TestFolder m_root;
    RegistrySandbox m_settings;
    std::unique_ptr<MainWindow> m_window;
    HWND m_handle = nullptr;
    std::wstring m_balloon;
    std::wstring m_balloonTitle;

private:
    void CaptureBalloon();
};
