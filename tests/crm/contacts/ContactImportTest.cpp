// The "Import contacts from Outlook" command of the main window through farlink.dll against
// the mail client's stand-in: the message of each outcome and the contacts it creates.

#include "crm/contacts/ContactImport.h"
#include "crm/contacts/ContactListWindow.h"
#include "crm/main/MainWindow.h"
#include "crm/records/RecordFields.h"
#include "crm/views/DesktopViews.h"
#include "quarn/files/DataRoot.h"
#include "quarn/store/LRecord.h"
#include "quarn/system/LComApartment.h"
#include "quarn/ui/MessageBoxes.h"
#include "support/MailClientStandIn.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

struct ShownBox {
    std::wstring caption;
    std::wstring text;
};

class ContactImportTest : public testing::Test {
protected:
    void SetUp() override {
        // As the desktop start does.
        ASSERT_TRUE(m_com.IsUsable());
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_USEREX_CLASSES};
        InitCommonControlsEx(&controls);
        ASSERT_TRUE(m_settings.IsActive());
        standIn = std::make_unique<MailClientStandIn>();
        ASSERT_TRUE(standIn->IsReady());
        SetDataRootFolder(m_root.Path());
        SetTaskDialogHidden(true);
        // The own company exists, so no quick start runs.
        PutRecord(L"Misc", L"Company", "Name=Own%20Co");
        PutRecord(L"Accounts", L"1", "AccountName=Own%20Co");
        m_defaultPart = DesktopParts().contactImport;
        AttachContactImport();
    }
    void TearDown() override {
        m_window.reset();
        PumpFor(50);
        DesktopParts().contactImport = m_defaultPart;
        SetTaskDialogHidden(false);
        SetDataRootFolder(nullptr);
    }

    void PutRecord(const wchar_t* table, const wchar_t* id, const char* line) {
        std::wstring folder = m_root.Join(table);
        CreateDirectoryW(folder.c_str(), nullptr);
        WriteFileBytes(folder + L"\\" + id + L".dat", line);
    }
    // The main window with the record views, on the contact view.
    void StartOnContacts() {
        m_window = std::make_unique<MainWindow>();
        AttachDesktopViews(*m_window);
        m_handle = m_window->CreateFrameWindow();
        ASSERT_NE(m_handle, nullptr);
        m_window->Bar().Create(m_handle);
        ShowWindow(m_handle, SW_SHOWNORMAL);
        PumpFor(200);
        ASSERT_TRUE(m_window->SwitchToView(ViewKind::kContacts));
    }
    // Runs the command as the Tools menu does and answers the box it showed, closed with OK
    // (with a screenshot of the box when named).
    ShownBox RunImport(const wchar_t* expectedCaption, const char* screenshot = nullptr) {
        ShownBox shown;
        WhenWindowShows(
            expectedCaption,
            [&](HWND box) {
                shown.caption = TextOf(box);
                shown.text = TextOf(GetDlgItem(box, 0xFFFF));
                if (screenshot)
                    SaveWindowScreenshot(box, screenshot);
                ClickButton(ButtonsOf(box).at(0));
            },
            5000);
        SendMessageW(m_handle, WM_COMMAND, WPARAM(kCmdImportContacts), 0);
        PumpFor(100);
        return shown;
    }
    // Every contact by its first name: field name to value.
    std::map<std::wstring, std::map<std::wstring, std::wstring>> Contacts() const {
        std::map<std::wstring, std::map<std::wstring, std::wstring>> contacts;
        WIN32_FIND_DATAW found;
        std::wstring folder = m_root.Join(L"Contacts");
        HANDLE search = FindFirstFileW((folder + L"\\*.dat").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return contacts;
        do {
            std::wstring id(found.cFileName);
            LRecord record;
            if (!record.Open(id.substr(0, id.size() - 4).c_str(), folder.c_str()))
                continue;
            std::map<std::wstring, std::wstring> fields;
            for (const LRecordNode* field = record.Fields(); field; field = field->next)
                fields[field->name] = field->value.Text();
            contacts[fields[kContactFirstName]] = fields;
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return contacts;
    }
    std::vector<std::wstring> ContactListNames() const {
        HWND list = GetDlgItem(m_window->View(ViewKind::kContacts)->ViewWindow(), kContactListId);
        std::vector<std::wstring> names;
        wchar_t cell[260];
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            cell[0] = 0;
            ListView_GetItemText(list, row, 0, cell, 260);
            names.push_back(cell);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    LComApartment m_com; // first made, last gone
    TestFolder m_root;
    RegistrySandbox m_settings;
    std::unique_ptr<MailClientStandIn> standIn;
    std::unique_ptr<MainWindow> m_window;
    HWND m_handle = nullptr;

private:
    ContactImportPart* m_defaultPart = nullptr;
};

TEST_F(ContactImportTest, EachOutcomeShowsItsMessage) {
    StartOnContacts();
    struct Case {
        const char* what;
        MailFixture fixture;
        MailFailure failure;
        bool mailClientMissing;
        const wchar_t* caption;
        const wchar_t* text;
        int applicationsCreated; // 2 for each library call that got past the application
        size_t contactsAfter;
    } cases[] = {
        {"class cannot be created", kMailContactsAndList, kMailFailSecondCreate, false,
         L"Outlook Error", L"Unable to instantiate Outlook.", 1, 0},
        {"empty folder", kMailEmptyFolder, kMailNoFailure, false, L"Outlook Warning",
         L"Outlook address book is empty.", 2, 0},
        {"no contacts folder", kMailContactsAndList, kMailNoDefaultFolder, false,
         L"Outlook Error", L"Could not find default contacts folder.", 2, 0},
        {"no item collection", kMailContactsAndList, kMailNoItems, false, L"Outlook Error",
         L"Unable to get Contact Items.", 2, 0},
        {"import fails", kMailContactsAndList, kMailFailProperty, false, L"Debug",
         L"Unable to import contacts from Outlook.", 4, 0},
        {"too many to hold", kMailContactsAndList, kMailHugeCount, false, L"Outlook Error",
         L"Not enough memory to import 2147483647 contacts from Outlook.", 2, 0},
        {"mail client not installed", kMailContactsAndList, kMailNoFailure, true, L"Debug",
         L"Unable to import contacts from Outlook.", 0, 0},
        {"imported", kMailImportSet, kMailNoFailure, false, L"Outlook Import Result",
         L"Total 2 contacts successfully imported.", 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mailClientMissing)
            standIn->RemoveProgId();
        standIn->Select(c.fixture, c.failure);
        ShownBox box = RunImport(c.caption);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.text, c.text);
        // An empty folder or a failed count never reaches the import, so nothing is allocated.
        EXPECT_EQ(standIn->ApplicationsCreated(), c.applicationsCreated);
        EXPECT_EQ(Contacts().size(), c.contactsAfter);
        EXPECT_EQ(standIn->LiveObjects(), 0);
        if (c.mailClientMissing)
            ASSERT_TRUE(standIn->RestoreProgId());
    }
}

TEST_F(ContactImportTest, ImportedContactsCarryTheMailClientsFieldsAndComeOnlyOnce) {
    StartOnContacts();
    standIn->Select(kMailImportSet);
    EXPECT_EQ(RunImport(L"Outlook Import Result", "contact-import-result").text,
              L"Total 2 contacts successfully imported.");

    auto contacts = Contacts();
    ASSERT_EQ(contacts.size(), 2u);
    // The name lost the blanks around it; a street and a country make two lines, street first.
    auto& ada = contacts[L"Ada Lovelace"];
    EXPECT_EQ(ada[kContactPrimaryAddress], L"12 St James's Square\r\nUnited Kingdom\r\n");
    EXPECT_EQ(ada[kContactSecondaryAddress], L"");
    EXPECT_EQ(ada[kContactPhoneWork], L"+44 20 7946 0001");
    EXPECT_EQ(ada.count(kContactPhoneHome), 0u);
    EXPECT_EQ(ada[kContactEmail], L"ada@example.com"); // the first Ada, not the duplicate
    auto& grace = contacts[L"Grace Hopper"];
    EXPECT_EQ(grace[kContactPrimaryAddress], L"1 Navy Way\r\nArlington\r\nVA\r\n22202\r\nUSA\r\n");
    EXPECT_EQ(grace[kContactSecondaryAddress],
              L"5 Main Street\r\nNew York\r\nNY\r\n10001\r\nUSA\r\n");
    EXPECT_EQ(grace[kContactPhoneWork], L"+1 703 555 0100");
    EXPECT_EQ(grace[kContactFax], L"+1 703 555 0101");
    EXPECT_EQ(grace[kContactEmail], L"grace@example.com");

    std::vector<std::wstring> shown = {L"Ada Lovelace", L"Grace Hopper"};
    EXPECT_TRUE(PumpUntil([&] { return ContactListNames() == shown; }));

    // The same folder again: every name is there already.
    standIn->Select(kMailImportSet);
    EXPECT_EQ(RunImport(L"Outlook Import Result").text,
              L"Total 0 contacts successfully imported.");
    EXPECT_EQ(Contacts().size(), 2u);
}

TEST_F(ContactImportTest, AContactOfTheBusinessWithThatFullNameIsNotImported) {
    PutRecord(L"Contacts", L"7", "ContactFirstName=Grace&ContactLastName=Hopper");
    StartOnContacts();
    standIn->Select(kMailImportSet);
    EXPECT_EQ(RunImport(L"Outlook Import Result").text,
              L"Total 1 contacts successfully imported.");
    auto contacts = Contacts();
    EXPECT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts.count(L"Ada Lovelace"), 1u);
}

} // namespace
