#include "RecordViewsFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/views/LeadListWindow.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

namespace {

class LeadWindowTest : public RecordViewsTest {
protected:
    LeadListWindow& Leads() { return ViewOf<LeadListWindow>(ViewKind::kLeads); }
    HWND Panel() { return Leads().Panel().Handle(); }
    // The lead of that number in the lead view, as the dashboard opens it.
    void OpenLead(int id) {
        SwitchTo(ViewKind::kLeads);
        SendMessageW(ViewWindow(ViewKind::kLeads), kChildNotifyBase + kLeadShowMessage, WPARAM(id),
                     0);
        PumpFor(50);
    }
    // Convert, answering the result box; its caption and text are kept.
    void ConvertAndClose() {
        WhenWindowShows(L"Convert Result", [this](HWND box) {
            resultText = MessageTextOf(box);
            resultButtons.clear();
            for (HWND button : ButtonsOf(box))
                resultButtons.push_back(TextOf(button));
            ClickButton(ButtonsOf(box).at(0));
        });
        Command(kCmdLeadConvert);
        PumpFor(100);
    }

    std::wstring resultText;
    std::vector<std::wstring> resultButtons;
};

struct ConversionCase {
    const char* name;
    const char* lead;
    const char* existingAccount; // null: none
    const char* existingContact; // null: none
    const wchar_t* result;
};

const ConversionCase kConversionCases[] = {
    {"AccountAndContact", "LeadFirstName=Ann&LeadLastName=Lee&LeadCompany=Globex", nullptr, nullptr,
     L"A new account Globex and contact Ann Lee have been created successfully!"},
    {"ContactOnly", "LeadFirstName=Ann&LeadLastName=Lee&LeadCompany=Globex", "AccountName=Globex",
     nullptr, L"A new contact Ann Lee has been created successfully!"},
    {"AccountOnly", "LeadFirstName=Ann&LeadLastName=Lee&LeadCompany=Globex", nullptr,
     "ContactFirstName=Ann&ContactLastName=Lee",
     L"A new account Globex has been created successfully!"},
    {"Nothing", "LeadFirstName=Ann&LeadLastName=Lee&LeadCompany=Globex", "AccountName=Globex",
     "ContactFirstName=Ann&ContactLastName=Lee",
     L"No Account or Contact is created. The Account and Contact may already exist or the "
     L"company name is empty!"},
};

class LeadConversionTexts : public LeadWindowTest,
                            public ::testing::WithParamInterface<ConversionCase> {};

} // namespace

TEST_P(LeadConversionTexts, ShowTheResultAndMarkTheLeadConverted) {
    const ConversionCase& c = GetParam();
    PutRecord(L"Leads", L"1", c.lead);
    if (c.existingAccount)
        PutRecord(L"Accounts", L"2", c.existingAccount);
    if (c.existingContact)
        PutRecord(L"Contacts", L"1", c.existingContact);
    Start();
    OpenLead(1);
    ASSERT_EQ(ControlText(Panel(), kLeadFirstNameEdit), L"Ann");
    ConvertAndClose();
    EXPECT_EQ(resultText, c.result);
    EXPECT_EQ(resultButtons, std::vector<std::wstring>{L"Close"});
    EXPECT_EQ(Field(L"Leads", L"1", kLeadStatus), L"Converted");
    EXPECT_EQ(ControlText(Panel(), kLeadStatusList), L"Converted");
}

INSTANTIATE_TEST_SUITE_P(Lead, LeadConversionTexts, ::testing::ValuesIn(kConversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeadWindowTest, EmptyCompanyMakesAContactThatTakesTheNotes) {
    PutRecord(L"Leads", L"4", "LeadFirstName=Bo&LeadLastName=Diaz");
    PutRecord(L"Notes", L"1", "NoteSubject=Call%20back&NoteRelatedToType=3&NoteRelatedToID=4");
    Start();
    OpenLead(4);
    ConvertAndClose();
    EXPECT_EQ(resultText, L"A new contact Bo Diaz has been created successfully!");
    std::vector<std::wstring> contacts = RecordIds(L"Contacts");
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(Field(L"Contacts", contacts[0].c_str(), kContactFirstName), L"Bo");
    EXPECT_EQ(Field(L"Notes", L"1", kNoteRelatedToType), L"2");
    EXPECT_EQ(Field(L"Notes", L"1", kNoteRelatedToID), contacts[0]);
    // Only the own company's account: none was made for the empty company.
    EXPECT_EQ(RecordIds(L"Accounts").size(), 1u);
}

TEST_F(LeadWindowTest, CompanyTypedButNotYetSavedIsUsed) {
    PutRecord(L"Leads", L"1", "LeadFirstName=Ann&LeadLastName=Lee");
    Start();
    OpenLead(1);
    // Typed, never left: the change notification only.
    SetTextOnly(Panel(), kLeadCompanyEdit, L"Initech");
    ASSERT_TRUE(Leads().IsPending());
    ConvertAndClose();
    EXPECT_EQ(resultText, L"A new account Initech and contact Ann Lee have been created "
                          L"successfully!");
    EXPECT_EQ(Field(L"Leads", L"1", kLeadCompany), L"Initech");
    std::vector<std::wstring> accounts = RecordIds(L"Accounts");
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(Field(L"Accounts", L"2", kAccountName), L"Initech");
}

TEST_F(LeadWindowTest, ConvertStopsWhenThePendingEditIsRefused) {
    PutRecord(L"Leads", L"1", "LeadFirstName=Ann&LeadLastName=Lee&LeadCompany=Globex");
    Start();
    OpenLead(1);
    SetTextOnly(Panel(), kLeadEmailEdit, L"not an address");
    Command(kCmdLeadConvert);
    PumpFor(300);
    EXPECT_EQ(FindProcessWindow(L"Convert Result"), nullptr);
    EXPECT_EQ(Field(L"Leads", L"1", kLeadStatus), L"<absent>");
    Leads().Panel().CloseBalloonTip();
    EXPECT_EQ(RecordIds(L"Contacts").size(), 0u);
}

TEST_F(LeadWindowTest, ConvertedLeadAsksTheWarningFirst) {
    PutRecord(L"Leads", L"1",
              "LeadFirstName=Ann&LeadLastName=Lee&LeadCompany=Globex&LeadStatus=Converted");
    Start();
    OpenLead(1);
    std::wstring warning;
    std::vector<std::wstring> buttons;
    WhenWindowShows(L"Convert Warning", [&](HWND box) {
        warning = MessageTextOf(box);
        for (HWND button : ButtonsOf(box))
            buttons.push_back(TextOf(button));
        ClickButton(FindButton(box, L"Cancel"));
    });
    Command(kCmdLeadConvert);
    PumpFor(100);
    EXPECT_EQ(warning, kConvertWarningText);
    EXPECT_EQ(buttons, (std::vector<std::wstring>{L"Convert", L"Cancel"}));
    EXPECT_EQ(RecordIds(L"Contacts").size(), 0u);

    // Going on converts; the result box follows the warning.
    WhenWindowShows(L"Convert Warning", [this](HWND box) {
        ClickButton(FindButton(box, L"Convert"));
        WhenWindowShows(L"Convert Result", [this](HWND result) {
            resultText = MessageTextOf(result);
            ClickButton(ButtonsOf(result).at(0));
        });
    });
    Command(kCmdLeadConvert);
    PumpFor(100);
    EXPECT_EQ(resultText, L"A new account Globex and contact Ann Lee have been created "
                          L"successfully!");
}

TEST_F(LeadWindowTest, ConvertIsGreyUnlessExactlyOneLeadIsSelected) {
    PutRecord(L"Leads", L"1", "LeadFirstName=Ann");
    PutRecord(L"Leads", L"2", "LeadFirstName=Bo");
    Start();
    SwitchTo(ViewKind::kLeads);
    HWND view = ViewWindow(ViewKind::kLeads);
    const int group = 1 + int(ViewKind::kLeads);
    SelectRows(view, kLeadListId, {});
    Leads().UpdateControls();
    EXPECT_FALSE(IsBarCommandEnabled(group, kCmdLeadConvert));
    SelectRows(view, kLeadListId, {0});
    EXPECT_TRUE(IsBarCommandEnabled(group, kCmdLeadConvert));
    SelectRows(view, kLeadListId, {0, 1});
    EXPECT_FALSE(IsBarCommandEnabled(group, kCmdLeadConvert));
    // Several selected leads disable the panel.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Panel(), kLeadFirstNameEdit)));
}

TEST_F(LeadWindowTest, NewLeadStoresTheShownNewStatusWithItsFirstName) {
    Start();
    SwitchTo(ViewKind::kLeads);
    Command(kCmdEntityNew);
    ASSERT_EQ(ControlText(Panel(), kLeadStatusList), L"New");
    TypeText(Panel(), kLeadFirstNameEdit, L"Cy");
    std::vector<std::wstring> leads = RecordIds(L"Leads");
    ASSERT_EQ(leads.size(), 1u);
    EXPECT_EQ(Field(L"Leads", leads[0].c_str(), kLeadFirstName), L"Cy");
    EXPECT_EQ(Field(L"Leads", leads[0].c_str(), kLeadStatus), L"New");
    EXPECT_EQ(ColumnTexts(ViewWindow(ViewKind::kLeads), kLeadListId, 0),
              std::vector<std::wstring>{L"Cy"});
}

TEST_F(LeadWindowTest, OtherFieldsWaitForTheFirstName) {
    Start();
    SwitchTo(ViewKind::kLeads);
    Command(kCmdEntityNew);
    TypeText(Panel(), kLeadCompanyEdit, L"Globex");
    EXPECT_TRUE(RecordIds(L"Leads").empty());
    EXPECT_NE(Leads().Panel().BalloonTip(), nullptr);
    Leads().Panel().CloseBalloonTip();
}
