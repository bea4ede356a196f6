#pragma once
// One of the six record views the main window shows, one at a time: the dashboard and the
// account, contact, lead, to-do and event list windows. Each view window implements this
// interface and is attached to the main window before it starts (AttachDesktopViews); a view
// that is not attached is an empty pane.

#include <windows.h>

class MainWindow;

// The views in the order of the command-bar groups (1 Dashboard ... 6 Event) and of the view
// commands 1300 to 1305.
enum class ViewKind { kDashboard = 0, kAccounts, kContacts, kLeads, kTodos, kEvents };
constexpr int kViewCount = 6;

class MainView {
public:
    virtual ~MainView() = default;

    // Creates the view's window as a hidden child of the main window; false when it failed.
    virtual bool CreateView(MainWindow* mainWindow, HWND parent) = 0;
    virtual HWND ViewWindow() const = 0;
    // Destroys the window (the main window calls it in reverse order of creation).
    virtual void DestroyView();

    // Refills the list from the records (the list views apply the main window's filter).
    virtual void FillList() {}
    // Empties the detail pane.
    virtual void ClearDetail() {}
    // Saves the edit in progress. Without force a field that is not valid refuses (the view
    // shows a balloon tip at it) and the answer is false; with force (the end of the session,
    // the exit request, the window's destruction) the view never refuses and saves what is
    // valid.
    virtual bool SavePendingEdit(bool force) {
        (void)force;
        return true;
    }
    // A command the main window does not handle itself (1331 New, 1332 Delete, ...); false
    // when the view does not handle it.
    virtual bool OnViewCommand(int commandId, UINT notification) {
        (void)commandId;
        (void)notification;
        return false;
    }
    virtual void UpdateViewControls() {}
    // Scrolls the row of the record the view shows into view.
    virtual void RevealShownRecord() {}
};

// The commands of the record views (New, Delete, Convert, the list reports, CSV import and
// export), which the main window hands to the current view.
bool IsRecordViewCommand(int commandId);

// A view whose record window is not in this build: an empty pane.
class EmptyView : public MainView {
public:
    ~EmptyView() override;
    bool CreateView(MainWindow* mainWindow, HWND parent) override;
    HWND ViewWindow() const override { return m_window; }
    void DestroyView() override;
    // The record commands say that the view is not in this build.
    bool OnViewCommand(int commandId, UINT notification) override;

private:
    HWND m_window = nullptr;
};
