#include "crm/profiles/BusinessesDialog.h"

#include "crm/business/BusinessFolders.h"
#include "crm/business/BusinessOptions.h"
#include "crm/main/DesktopParts.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LPaths.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

#include <string>
#include <vector>

const wchar_t kConfirmDeleteBusinessTitle[] = L"Confirm Delete";

namespace {

constexpr int kSelectCommand = 1001;
constexpr int kSelectionChanged = 1002;
constexpr int kMessageSize = 1024;

constexpr LListColumn kColumns[] = {{L"Business", 13, LVCFMT_LEFT, true},
                                    {nullptr, 0, 0, false}};

bool SameFolder(const std::wstring& a, const wchar_t* b) {
    return _wcsicmp(a.c_str(), b) == 0;
}

class BusinessesDialog : public LWindow {
public:
    explicit BusinessesDialog(BusinessOptions& options) : m_options(options) {}

    // A delete moved the active business to the primary one.
    bool ActiveMoved() const { return m_activeMoved; }

    void OnInitDialog() override {
        SetupListColumns(kColumns, kBusinessListId);
        ForwardListSelectionAsCommand(kBusinessListId, kSelectionChanged);
        ForwardNotifyAsCommand(kBusinessListId, NM_DBLCLK, kSelectCommand);
        Fill();
    }

    void OnHelp() override { OpenHelpTopic(L"multibusiness"); }

    void UpdateControls() override {
        int row = GetSelectedListRow(kBusinessListId);
        EnableControl(IDOK, row >= 0);
        EnableControl(kDeleteBusinessId, row > 0);
    }

    void OnCommand(WPARAM wParam, UINT) override {
        switch (LOWORD(wParam)) {
        case kAddBusinessId:
            AddBusiness();
            return;
        case kDeleteBusinessId:
            DeleteBusiness();
            return;
        case kSelectCommand:
            if (ValidateOk())
                EndDialog(IDOK);
            return;
        default:
            return;
        }
    }

    bool ValidateOk() override {
        int row = GetSelectedListRow(kBusinessListId);
        if (row < 0)
            return false;
        const std::wstring& folder = m_folders[size_t(row)];
        // Deleted outside the program since the list was filled: show what is there now.
        if (!IsDirectory(folder.c_str())) {
            Fill();
            return false;
        }
        if (!SameFolder(folder, m_options.Folder()))
            m_options.SetFolder(folder.c_str());
        return true;
    }

private:
    void AddRow(const wchar_t* folder) {
        wchar_t name[kPathSize];
        GetBusinessName(folder, name);
        AddListRow(kBusinessListId, name, nullptr);
        m_folders.push_back(folder);
    }

    // The primary business first, then the MultiBus folders in the file system's order.
    void Fill() {
        ClearList(kBusinessListId);
        m_folders.clear();
        AddRow(DataRootFolder());
        ForEachMultiBusFolder([this](const wchar_t* folder) {
            AddRow(folder);
            return true;
        });
        int active = 0;
        for (size_t i = 0; i < m_folders.size(); ++i)
            if (SameFolder(m_folders[i], m_options.Folder()))
                active = int(i);
        SelectListRow(kBusinessListId, active);
        UpdateControls();
    }

    void AddBusiness() {
        wchar_t active[kPathSize], created[kPathSize];
        CopyStringW(m_options.Folder(), active, kPathSize);
        if (!CreateBusinessFolder(created)) {
            ShowErrorBox(m_window, L"The folder of the new business could not be created.",
                         L"Add New Business");
            return;
        }
        m_options.SetFolder(created);
        bool finished = DesktopParts().options->RunQuickStart(m_window, m_options);
        // Adding a business does not change the active one.
        m_options.SetFolder(active);
        if (!finished)
            ForceDeleteFolderTree(created);
        Fill();
    }

    void DeleteBusiness() {
        int row = GetSelectedListRow(kBusinessListId);
        if (row < 0)
            return;
        if (row == 0) {
            ShowErrorMessageBox(m_window, L"You cannot delete the primary business.",
                                kConfirmDeleteBusinessTitle);
            return;
        }
        std::wstring folder = m_folders[size_t(row)];
        wchar_t name[kPathSize], text[kMessageSize];
        GetListItemText(kBusinessListId, row, 0, name);
        FormatStringW(text, kMessageSize,
                      L"Are you sure you want to delete the business \"%s\" entirely? All data "
                      L"will be destroyed forever.\r\n\r\nThis action cannot be reversed. Take "
                      L"care.",
                      name);
        if (AskYesNoCancel(L"Yes, Delete", m_window, text, kConfirmDeleteBusinessTitle, L"No") !=
            IDYES)
            return;
        bool wasActive = SameFolder(folder, m_options.Folder());
        bool gone = ForceDeleteFolderTree(folder.c_str());
        if (wasActive) {
            m_options.SetFolder(DataRootFolder());
            m_activeMoved = true;
        }
        if (!gone) {
            FormatStringW(text, kMessageSize,
                          L"Some files of the business \"%s\" could not be deleted. They are "
                          L"still in \"%s\".",
                          name, folder.c_str());
            ShowErrorBox(m_window, text, L"Delete Business");
        }
        Fill();
    }

    BusinessOptions& m_options;
    // The folder of each row, in row order.
    std::vector<std::wstring> m_folders;
    bool m_activeMoved = false;
};

} // namespace

bool RunBusinessesDialog(HWND owner, BusinessOptions& options) {
    BusinessesDialog dialog(options);
    bool selected = RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kBusinessesTemplate));
    return selected || dialog.ActiveMoved();
}
