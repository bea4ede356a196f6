#pragma once
// The views fixture for the lead, to-do and event windows: commands as the main window hands
// them on, controls of any view driven by their ids, lists and command-bar states read back,
// and the message boxes of a command answered from inside their loops.

#include "ViewsFixture.h"
#include "support/WindowTestSupport.h"

#include <functional>
#include <initializer_list>

class RecordViewsTest : public ViewsTest {
protected:
    // The own company exists, so no quick start runs.
    void SetUp() override;

    void SwitchTo(ViewKind kind);
    // A command as the menu or command bar gives it to the main window.
    void Command(int id);
    template <class T> T& ViewOf(ViewKind kind) { return *dynamic_cast<T*>(m_window->View(kind)); }
    HWND ViewWindow(ViewKind kind) const { return m_window->View(kind)->ViewWindow(); }

    // The text goes into the control (its change notification arrives) and the control is
    // left: its lost-focus notification reaches the window that holds it.
    static void TypeText(HWND holder, int id, const wchar_t* text);
    // Typed, never left.
    static void SetTextOnly(HWND holder, int id, const wchar_t* text);
    static void LeaveControl(HWND holder, int id, UINT notification);
    // Chooses the item of a drop-down list as a click does (CBN_SELCHANGE follows).
    static void ChooseItem(HWND holder, int id, const wchar_t* text);
    static std::wstring ControlText(HWND holder, int id);
    // The cells of one column, top to bottom.
    static std::vector<std::wstring> ColumnTexts(HWND holder, int listId, int column);
    static void SelectRows(HWND holder, int listId, std::initializer_list<int> rows);
    // The main window's filter as typed into its box.
    void TypeFilter(const wchar_t* text);
    // The command-bar button's state in the group (1 dashboard ... 6 events).
    bool IsBarCommandEnabled(int group, int commandId);
};

// The text of a classic message box.
std::wstring MessageTextOf(HWND box);
