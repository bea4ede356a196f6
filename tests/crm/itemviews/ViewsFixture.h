#pragma once
// The main window with the program's record views on a private business folder and settings
// sandbox, created without the program's message loop so that tests can drive the views the
// way the user's controls do: texts set in the controls, then the notification a control
// sends when it loses the focus.

#include "crm/main/MainWindow.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class ViewsMainWindow : public MainWindow {
public:
    void ShowTrayBalloon(const wchar_t*) override {}
};

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A record file: name=value pairs joined by '&' (values percent-encoded).
    void PutRecord(const wchar_t* table, const wchar_t* id, const char* line);
    // A field of a stored record ("" when absent); present tells whether the field exists.
    std::wstring Field(const wchar_t* table, const wchar_t* id, const wchar_t* name,
                       bool* present = nullptr) const;
    bool RecordExists(const wchar_t* table, const wchar_t* id) const;
    // Ids of the table's records.
    std::vector<std::wstring> RecordIds(const wchar_t* table) const;

    // Builds the window with the program's views, creates and shows it.
    void Start();
    void SwitchTo(ViewKind kind);
    // A command as the menu or command bar gives it to the main window.
    void Command(int id);
    template <class T> T& ViewOf(ViewKind kind) { return *dynamic_cast<T*>(m_window->View(kind)); }
    HWND ViewWindow(ViewKind kind) const { return m_window->View(kind)->ViewWindow(); }

    // Types the text into a control (its change notification arrives) and leaves it: the
    // control's lost-focus notification goes to the window that holds it.
    static void TypeText(HWND holder, int id, const wchar_t* text);
    static void SetTextOnly(HWND holder, int id, const wchar_t* text);
    static void LeaveControl(HWND holder, int id, UINT notification);
    // Chooses the item of a drop-down list as a user's click does (CBN_SELCHANGE follows).
    static void ChooseItem(HWND holder, int id, const wchar_t* text);
    static std::wstring ControlText(HWND holder, int id);
    // The cells of one column of a list, top to bottom.
    static std::vector<std::wstring> ColumnTexts(HWND holder, int listId, int column);
    static void SelectRows(HWND holder, int listId, std::initializer_list<int> rows);
    // The main filter as typed into its box.
    void TypeFilter(const wchar_t* text);
    // The command-bar button's state in the group (1 dashboard ... 6 events).
    bool IsBarCommandEnabled(int group, int commandId);

    TestFolder m_root;
    RegistrySandbox m_settings;
    std::unique_ptr<ViewsMainWindow> m_window;
    HWND m_handle = nullptr;
};

// Runs the check once a top-level window with the title is up (inside the modal loop of the
// box the action waits for).
void WhenWindowShows(const wchar_t* title, std::function<void(HWND)> check);
// The text of a classic message box and the button with that caption.
std::wstring MessageTextOf(HWND box);
HWND FindButton(HWND box, const wchar_t* caption);
