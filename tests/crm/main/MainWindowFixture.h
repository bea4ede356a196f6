#pragma once
// A main window on a private business folder and settings sandbox, created without the
// program's message loop so that tests can drive it, with recording views and balloon.

#include "crm/main/MainWindow.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A view with a plain child window that records what the main window asks of it.
class RecordingView : public MainView {
public:
    ~RecordingView() override;
    bool CreateView(MainWindow* mainWindow, HWND parent) override;
    HWND ViewWindow() const override { return m_window; }
    void DestroyView() override;
    void FillList() override;
    void ClearDetail() override { ++clears; }
    bool SavePendingEdit(bool force) override;
    bool OnViewCommand(int commandId, UINT notification) override;

    int fills = 0;
    // For each fill: whether the main window was visible then.
    std::vector<bool> shownAtFill;
    int clears = 0;
    // A field that is not valid: saves without force are refused.
    bool refuseSave = false;
    std::vector<bool> saves; // the force flag of each save asked for
    std::vector<int> commands;
    MainWindow* mainWindow = nullptr;

private:
    HWND m_window = nullptr;
};

class TestMainWindow : public MainWindow {
public:
    void ShowTrayBalloon(const wchar_t* text) override { balloons.push_back(text); }
    std::vector<std::wstring> balloons;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A record file in a table of the business: name=value pairs joined by '&'.
    void PutRecord(const wchar_t* table, const wchar_t* id, const char* line);
    // Builds the window object with recording views (or, without them, the program's empty
    // panes) and creates and shows its window.
    void Start(bool recordingViews = true);
    RecordingView& View(ViewKind kind) { return *m_recording[int(kind)]; }
    std::wstring Title() const;
    std::wstring StatusText(int part) const;
    // The main window's menu as the command bar keeps it.
    HMENU Menu();

    TestFolder m_root;
    RegistrySandbox m_settings;
    std::unique_ptr<TestMainWindow> m_window;
    HWND m_handle = nullptr;
    RecordingView* m_recording[kViewCount] = {};
};

// Menu item texts of a popup, in order (separators as "").
std::vector<std::wstring> MenuTexts(HMENU menu);
// The popup of the menu bar with that text, or null.
HMENU FindPopup(HMENU bar, const wchar_t* text);
