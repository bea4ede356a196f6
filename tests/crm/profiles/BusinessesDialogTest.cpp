#include "crm/business/BusinessOptions.h"
#include "crm/main/DesktopParts.h"
#include "crm/profiles/BusinessesDialog.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "support/DialogDriving.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The quick-start wizard of a new business: names it and finishes, or is cancelled.
class StandInWizard : public OptionsPart {
public:
    bool RunQuickStart(HWND, BusinessOptions& options) override {
        folders.push_back(options.Folder());
        if (!finish)
            return false;
        std::wstring misc = std::wstring(options.Folder()) + L"\\Misc";
        CreateDirectoryW(misc.c_str(), nullptr);
        WriteFileBytes(misc + L"\\Company.dat", "Name=New Shop");
        return true;
    }
    bool finish = true;
    std::vector<std::wstring> folders;
};

std::vector<std::wstring> RowsOf(HWND dialog) {
    HWND list = GetDlgItem(dialog, kBusinessListId);
    std::vector<std::wstring> rows;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        wchar_t text[260] = L"";
        ListView_GetItemText(list, row, 0, text, 260);
        rows.push_back(text);
    }
    return rows;
}

int SelectedRowOf(HWND dialog) {
    return ListView_GetNextItem(GetDlgItem(dialog, kBusinessListId), -1, LVNI_SELECTED);
}

void SelectRow(HWND dialog, int row) {
    HWND list = GetDlgItem(dialog, kBusinessListId);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpFor(50);
}

bool IsEnabledItem(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

class BusinessesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settings.IsActive());
        SetDataRootFolder(m_root.Path());
        m_savedOptions = DesktopParts().options;
        DesktopParts().options = &m_wizard;
        Name(L"", "Primary Ltd");
    }
    void TearDown() override {
        DesktopParts().options = m_savedOptions;
        SetDataRootFolder(nullptr);
    }

    // Gives the business in the folder (relative to the data root, "" for the primary) its
    // company name.
    void Name(const std::wstring& relative, const char* name) {
        std::wstring folder = Folder(relative);
        CreateDirectoryW((m_root.Join(L"MultiBus")).c_str(), nullptr);
        CreateDirectoryW(folder.c_str(), nullptr);
        CreateDirectoryW((folder + L"\\Misc").c_str(), nullptr);
        WriteFileBytes(folder + L"\\Misc\\Company.dat", std::string("Name=") + name);
    }
    // The MultiBus folders in the order the file system lists them.
    std::vector<std::wstring> MultiBusOrder() const {
        std::vector<std::wstring> folders;
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW(m_root.Join(L"MultiBus\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return folders;
        do
            if (found.cFileName[0] != L'.')
                folders.push_back(m_root.Join((std::wstring(L"MultiBus\\") + found.cFileName).c_str()));
        while (FindNextFileW(find, &found));
        FindClose(find);
        return folders;
    }
    std::wstring Folder(const std::wstring& relative) const {
        return relative.empty() ? std::wstring(m_root.Path()) : m_root.Join(relative.c_str());
    }
    // Runs the dialog with the action once it shows; the action ends it.
    bool Run(BusinessOptions& options, std::function<void(HWND)> action) {
        WhenWindowShows(L"Multiple Businesses", action);
        return RunBusinessesDialog(nullptr, options);
    }
    // Clicks Delete and answers the question with the button of that caption.
    static void DeleteWith(HWND dialog, const wchar_t* answer, std::wstring* question) {
        std::wstring caption = answer;
        WhenWindowShows(kConfirmDeleteBusinessTitle, [caption, question](HWND box) {
            *question = StaticTextsOf(box);
            EXPECT_TRUE(ClickButtonWithText(box, caption.c_str()));
        });
        ClickButton(GetDlgItem(dialog, kDeleteBusinessId));
        PumpFor(100);
    }

    TestFolder m_root;
    RegistrySandbox m_settings;
    StandInWizard m_wizard;
    OptionsPart* m_savedOptions = nullptr;
};

} // namespace

TEST_F(BusinessesDialogTest, AddingTakesTheFirstFreeNumberAndKeepsTheActiveBusiness) {
    Name(L"MultiBus\\1", "First Shop");
    Name(L"MultiBus\\3", "Third Shop");
    BusinessOptions options(Folder(L"MultiBus\\3").c_str());
    std::vector<std::wstring> before, after;
    int selectedAfter = -1;
    bool result = Run(options, [&](HWND dialog) {
        before = RowsOf(dialog);
        ClickButton(GetDlgItem(dialog, kAddBusinessId));
        after = RowsOf(dialog);
        selectedAfter = SelectedRowOf(dialog);
        SaveWindowScreenshot(dialog, "businesses-dialog");
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(result);
    ASSERT_EQ(m_wizard.folders.size(), 1u);
    EXPECT_EQ(m_wizard.folders[0], Folder(L"MultiBus\\2"));
    EXPECT_TRUE(IsDirectory(Folder(L"MultiBus\\2").c_str()));
    EXPECT_STREQ(options.Folder(), Folder(L"MultiBus\\3").c_str());
    EXPECT_EQ(before.size() + 1, after.size());
    EXPECT_NE(std::find(after.begin(), after.end(), L"New Shop"), after.end());
    ASSERT_GE(selectedAfter, 0);
    EXPECT_EQ(after[size_t(selectedAfter)], L"Third Shop") << "the active business stays selected";
}

TEST_F(BusinessesDialogTest, ACancelledWizardLeavesNoFolderAndTheListAsItWas) {
    Name(L"MultiBus\\1", "First Shop");
    m_wizard.finish = false;
    BusinessOptions options(Folder(L"").c_str());
    std::vector<std::wstring> before, after;
    Run(options, [&](HWND dialog) {
        before = RowsOf(dialog);
        ClickButton(GetDlgItem(dialog, kAddBusinessId));
        after = RowsOf(dialog);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_EQ(m_wizard.folders.size(), 1u);
    EXPECT_EQ(m_wizard.folders[0], Folder(L"MultiBus\\2"));
    EXPECT_FALSE(FileExists(Folder(L"MultiBus\\2").c_str()));
    EXPECT_EQ(before, after);
    EXPECT_STREQ(options.Folder(), m_root.Path());
}

TEST_F(BusinessesDialogTest, DeletingTheActiveBusinessMakesThePrimaryActiveEvenOnCancel) {
    Name(L"MultiBus\\1", "First Shop");
    BusinessOptions options(Folder(L"MultiBus\\1").c_str());
    std::wstring question;
    std::vector<std::wstring> after;
    bool result = Run(options, [&](HWND dialog) {
        EXPECT_EQ(SelectedRowOf(dialog), 1);
        DeleteWith(dialog, L"Yes, Delete", &question);
        after = RowsOf(dialog);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(result) << "the main window must learn that the active business changed";
    EXPECT_NE(question.find(L"\"First Shop\" entirely"), std::wstring::npos) << question;
    EXPECT_FALSE(FileExists(Folder(L"MultiBus\\1").c_str()));
    EXPECT_STREQ(options.Folder(), m_root.Path());
    EXPECT_EQ(after, std::vector<std::wstring>{L"Primary Ltd"});
}

TEST_F(BusinessesDialogTest, AnsweringNoKeepsTheBusiness) {
    Name(L"MultiBus\\1", "First Shop");
    BusinessOptions options(Folder(L"").c_str());
    std::wstring question;
    bool result = Run(options, [&](HWND dialog) {
        SelectRow(dialog, 1);
        DeleteWith(dialog, L"No", &question);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(result);
    EXPECT_FALSE(question.empty());
    EXPECT_TRUE(FileExists(Folder(L"MultiBus\\1\\Misc\\Company.dat").c_str()));
}

// Of two businesses of one name, each row acts on its own folder: select and delete take the
// second row's folder, not the first folder of that name.
TEST_F(BusinessesDialogTest, RowsOfOneNameKeepTheirOwnFolders) {
    Name(L"MultiBus\\1", "Acme");
    Name(L"MultiBus\\2", "Acme");
    std::vector<std::wstring> order = MultiBusOrder();
    ASSERT_EQ(order.size(), 2u);
    BusinessOptions options(Folder(L"").c_str());
    bool selected = Run(options, [&](HWND dialog) {
        EXPECT_EQ(RowsOf(dialog), (std::vector<std::wstring>{L"Primary Ltd", L"Acme", L"Acme"}));
        SelectRow(dialog, 2);
        PressOk(dialog);
    });
    EXPECT_TRUE(selected);
    EXPECT_EQ(options.Folder(), order[1]);

    std::wstring question;
    Run(options, [&](HWND dialog) {
        EXPECT_EQ(SelectedRowOf(dialog), 2) << "the active row is found by its folder";
        SelectRow(dialog, 2);
        DeleteWith(dialog, L"Yes, Delete", &question);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(FileExists(order[1].c_str()));
    EXPECT_TRUE(FileExists(order[0].c_str()));
    EXPECT_STREQ(options.Folder(), m_root.Path());
}

TEST_F(BusinessesDialogTest, DeleteIsOffForThePrimaryRowAndSelectNeedsARow) {
    Name(L"MultiBus\\1", "Primary Ltd"); // a copy that carries the primary's name
    BusinessOptions options(Folder(L"").c_str());
    struct State {
        bool ok, del;
    } primary{}, copy{}, none{};
    Run(options, [&](HWND dialog) {
        SelectRow(dialog, 0);
        primary = {IsEnabledItem(dialog, IDOK), IsEnabledItem(dialog, kDeleteBusinessId)};
        SelectRow(dialog, 1);
        copy = {IsEnabledItem(dialog, IDOK), IsEnabledItem(dialog, kDeleteBusinessId)};
        ListView_SetItemState(GetDlgItem(dialog, kBusinessListId), -1, 0, LVIS_SELECTED);
        PumpFor(50);
        none = {IsEnabledItem(dialog, IDOK), IsEnabledItem(dialog, kDeleteBusinessId)};
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(primary.ok);
    EXPECT_FALSE(primary.del);
    EXPECT_TRUE(copy.ok);
    EXPECT_TRUE(copy.del) << "a business named like the primary one is still its own folder";
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.del);
}
