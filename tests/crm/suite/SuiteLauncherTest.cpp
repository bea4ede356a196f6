#include "crm/suite/SuiteLauncherDialog.h"
#include "quarn/settings/Settings.h"
#include "support/DialogDriving.h"
#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kTitle[] = L"Vantor Software Suite";

std::vector<std::wstring> ProgramsOf(const std::vector<SuiteListItem>& items) {
    std::vector<std::wstring> programs;
    for (const SuiteListItem& item : items)
        programs.push_back(item.product->program);
    return programs;
}

SuiteInstalledTest InstalledAmong(std::set<std::wstring> installed) {
    return [installed](const SuiteProduct& product) { return installed.count(product.program) > 0; };
}

TEST(SuiteCatalog, KeepsItsCountsAndEveryTaskNamesAProduct) {
    int products = 0, tasks = 0;
    for (const SuiteProduct* product = kSuiteProducts; product->program; ++product)
        ++products;
    for (const SuiteTask* task = kSuiteTasks; task->category; ++task) {
        ++tasks;
        EXPECT_NE(FindSuiteProduct(task->program), nullptr) << task->text;
    }
    EXPECT_EQ(products, kSuiteProductCount);
    EXPECT_EQ(tasks, kSuiteTaskCount);
    EXPECT_EQ(SuiteCategories().front(), L"Business");
}

TEST(SuiteCatalog, ListsProductsNotInstalledFirstThenByPriorityThenByName) {
    const struct {
        const char* name;
        const wchar_t* category;
        std::set<std::wstring> installed;
        std::vector<std::wstring> order;
    } cases[] = {
        {"two installed, one of them ranked",
         L"Business",
         {L"Corvane", L"Stockfen"},
         {L"Ledgerly", L"Invoicery", L"Diagrist", L"Faxbright", L"Marrowgate", L"Ordervale",
          L"Parcelin", L"Quillmark", L"Rotaline", L"Tallywick", L"Corvane", L"Stockfen"}},
        {"all installed: priority and name, every one to run",
         L"Video",
         {L"Framewise", L"Clipmoor", L"Reelwright", L"Vidbrook", L"Screenwell", L"Castlane",
          L"Moviecraft"},
         {L"Framewise", L"Clipmoor", L"Castlane", L"Moviecraft", L"Reelwright", L"Screenwell",
          L"Vidbrook"}},
        {"a product listed once however many tasks it has",
         L"Utilities",
         {},
         {L"Pdfwright", L"Zipmoth", L"Backvale", L"Copymere", L"Discwell", L"Driveholt",
          L"Filewarden", L"Typewick"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SuiteListItem> items = BuildSuiteList(c.category, InstalledAmong(c.installed));
        EXPECT_EQ(ProgramsOf(items), c.order);
        for (const SuiteListItem& item : items)
            EXPECT_EQ(item.installed, c.installed.count(item.product->program) > 0);
    }
    std::vector<SuiteListItem> utilities = BuildSuiteList(L"Utilities", InstalledAmong({}));
    EXPECT_EQ(utilities.front().tasks.size(), 3u);
}

TEST(SuiteCatalog, FeaturesThreeDifferentTasksOfTheCategory) {
    int calls = 0;
    std::vector<const SuiteTask*> picked =
        PickFeaturedTasks(L"Audio", [&](int bound) { return (++calls * 5) % bound; });
    ASSERT_EQ(picked.size(), 3u);
    std::set<const SuiteTask*> distinct(picked.begin(), picked.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (const SuiteTask* task : picked)
        EXPECT_STREQ(task->category, L"Audio");
    EXPECT_TRUE(PickFeaturedTasks(L"No Such Category", [](int) { return 0; }).empty());
}

class SuiteLauncherTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.IsActive()); }

    // Runs the dialog; the action works on it once it shows, then it is closed.
    void Run(const wchar_t* category, std::function<void(SuiteLauncherDialog&, HWND)> action) {
        SuiteLauncherDialog dialog(category);
        dialog.installedTest = InstalledAmong({L"Corvane"});
        dialog.startProgram = [this](const SuiteProduct& product, HWND) {
            started.push_back(product.program);
            return true;
        };
        WhenWindowShows(kTitle, [&](HWND window) {
            action(dialog, window);
            SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        });
        RunResourceDialog(&dialog, nullptr, MAKEINTRESOURCEW(kSuiteTemplate));
    }
    std::wstring StoredTab() {
        wchar_t tab[kSettingTextSize];
        ReadUserSetting(L"Settings", L"SelectedTab", L"<none>", tab);
        return tab;
    }
    static void ClickAt(HWND control, const RECT& rect) {
        LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        SendMessageW(control, WM_MOUSEMOVE, 0, point);
        SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(control, WM_LBUTTONUP, 0, point);
    }

    RegistrySandbox sandbox;
    LShellOpenRecorder opened;
    std::vector<std::wstring> started;
};

TEST_F(SuiteLauncherTest, AStoredTabThatIsGoneSelectsTheFirstAndTheShownTabIsStored) {
    WriteUserSetting(L"Settings", L"SelectedTab", L"Games");
    Run(nullptr, [&](SuiteLauncherDialog& dialog, HWND window) {
        EXPECT_EQ(dialog.CurrentTab(), 0);
        EXPECT_EQ(TextOf(window), kTitle);
        std::vector<std::wstring> programs = ProgramsOf(dialog.ProgramList().Items());
        ASSERT_FALSE(programs.empty());
        EXPECT_EQ(programs.front(), L"Ledgerly");
        EXPECT_EQ(programs.back(), L"Corvane");
        EXPECT_EQ(dialog.FeaturedTasks().Tasks().size(), 3u);
        PumpFor(300);
        EXPECT_TRUE(SaveWindowScreenshot(window, "suite-launcher"));
        // Another tab, then closing: it is the one stored.
        TabCtrl_SetCurSel(GetDlgItem(window, kSuiteTabsId), 2);
        dialog.ShowCategory(2);
        EXPECT_EQ(ProgramsOf(dialog.ProgramList().Items()).front(), L"Framewise");
    });
    EXPECT_EQ(StoredTab(), L"Video");
}

TEST_F(SuiteLauncherTest, TheRequestedCategoryWinsOverTheStoredOne) {
    WriteUserSetting(L"Settings", L"SelectedTab", L"Video");
    Run(L"Audio", [](SuiteLauncherDialog& dialog, HWND) {
        EXPECT_EQ(dialog.Categories()[dialog.CurrentTab()], L"Audio");
    });
    Run(nullptr, [](SuiteLauncherDialog& dialog, HWND) {
        EXPECT_EQ(dialog.Categories()[dialog.CurrentTab()], L"Audio");
    });
}

TEST_F(SuiteLauncherTest, SearchNeedsKeywordsAndEncodesThemAndTheSenderAddress) {
    WriteSetting(L"Email", L"ReplyToEmail", L"ann+sales@example.com");
    Run(nullptr, [](SuiteLauncherDialog&, HWND window) {
        SendCommand(window, kSuiteSearchButtonId);
        EXPECT_EQ(BalloonTextOf(window, kSuiteSearchEditId), L"Please enter keywords to search for");
        SetItemText(window, kSuiteSearchEditId, L"  invoices & stock  ");
        SendCommand(window, kSuiteSearchButtonId);
    });
    ASSERT_EQ(opened.opened.size(), 1u);
    EXPECT_EQ(opened.opened[0],
              L"https://www.vantorsoftware.com/cgi-bin/search.exe?q=invoices%20%26%20stock"
              L"&site=https%3A%2F%2Fwww.vantorsoftware.com%2F&email=ann%2Bsales%40example.com");
}

TEST_F(SuiteLauncherTest, TheButtonStartsTheProductAndTheNameOpensItsPage) {
    Run(nullptr, [&](SuiteLauncherDialog& dialog, HWND window) {
        PumpFor(200);
        SuiteProgramList& list = dialog.ProgramList();
        HWND control = GetDlgItem(window, kSuiteListId);
        ASSERT_NE(control, nullptr);
        ClickAt(control, list.ButtonRect(0));
        LPARAM overName = MAKELPARAM(list.NameRect(1).left + 2, list.NameRect(1).top + 2);
        SendMessageW(control, WM_MOUSEMOVE, 0, overName);
        EXPECT_EQ(list.ToolTipText(), L"Click to visit the webpage for Invoicery Invoicing");
        ClickAt(control, list.NameRect(1));
        RECT last = list.ButtonRect(int(list.Items().size()) - 1);
        SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(last.left + 2, last.top + 2));
        EXPECT_EQ(list.ToolTipText(), L"Click to run Corvane Customer Database");
        SendMessageW(control, WM_MOUSEMOVE, 0,
                     MAKELPARAM(list.ButtonRect(0).left + 2, list.ButtonRect(0).top + 2));
        EXPECT_EQ(list.ToolTipText(), L"Click to install and run Ledgerly Accounting");

        FeaturedTasksView& featured = dialog.FeaturedTasks();
        HWND featuredControl = GetDlgItem(window, kSuiteFeaturedId);
        ClickAt(featuredControl, featured.TaskRect(0));
    });
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], L"Ledgerly");
    EXPECT_EQ(opened.opened, std::vector<std::wstring>{L"https://corvane.vantorsoftware.com/invoicery/index.html"});
}

} // namespace
