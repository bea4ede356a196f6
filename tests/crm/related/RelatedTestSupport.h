#pragma once
// A business in a private folder with records written straight into it, a top-level host
// window for a record view, and helpers that drive the modal dialogs the views open.

#include "crm/business/BusinessOptions.h"
#include "support/BalloonTips.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

class EntityListWindow;

class TestBusiness {
public:
    TestBusiness();

    BusinessOptions& Options() { return *m_options; }
    const wchar_t* Folder() const { return m_folder.Path(); }
    std::wstring Path(const wchar_t* relative) const { return m_folder.Join(relative); }
    // Writes a record file through the record store.
    void Put(const wchar_t* table, const wchar_t* id,
             const std::map<std::wstring, std::wstring>& fields);
    bool Exists(const wchar_t* table, const wchar_t* id) const;
    // A field ("<missing>" when the record is).
    std::wstring Field(const wchar_t* table, const wchar_t* id, const wchar_t* name) const;
    int Count(const wchar_t* table) const;

private:
    TestFolder m_folder;
    std::unique_ptr<BusinessOptions> m_options;
};

// A visible top-level window that holds one record view filling its client area.
class ViewHost {
public:
    ViewHost();
    ~ViewHost();
    HWND Handle() const { return m_window; }
    // Creates the view's window in the host, lays it out and fills its list.
    bool Show(EntityListWindow& view);

private:
    HWND m_window = nullptr;
};

// Clicks the enabled button of the window whose text is the caption; false when none.
bool ClickButtonWithText(HWND window, const wchar_t* caption);
void SetItemText(HWND dialog, int id, const wchar_t* text);
void PressOk(HWND dialog);
// Sends a command to a window as a control's notification would.
void SendCommand(HWND window, int id, int notification = 0);
// Pumps until the view shows a record (its ShownId is not empty).
bool WaitForShownRecord(EntityListWindow& view);
