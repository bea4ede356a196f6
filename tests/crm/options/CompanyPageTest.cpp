#include "OptionsFixture.h"

#include "crm/main/DesktopParts.h"
#include "crm/options/CompanyPage.h"
#include "crm/options/OptionsSheet.h"
#include "crm/records/RecordFields.h"
#include "quarn/store/LRecordIterator.h"
#include "support/WindowTestSupport.h"

#include <map>

namespace {

struct RenameCase {
    const char* name;
    bool newNameTaken; // an account called "New Name" exists already
};

const RenameCase kRenameCases[] = {
    {"RenamesTheOwnAccount", false},
    {"KeepsTheOwnAccountWhenTheNewNameIsTaken", true},
};

void PrintTo(const RenameCase& c, std::ostream* out) {
    *out << c.name;
}

} // namespace

class CompanyRenameTable : public OptionsTest, public ::testing::WithParamInterface<RenameCase> {
protected:
    // Account name -> billing address.
    std::map<std::wstring, std::wstring> Accounts() {
        std::map<std::wstring, std::wstring> out;
        for (LRecordIterator it(m_root.Join(L"Accounts").c_str()); it.current.IsBound();
             it.Next()) {
            LString name, address;
            it.current.GetLString(kAccountName, name);
            it.current.GetLString(kAccountBillingAddress, address);
            out[name.Text()] = address.Text();
        }
        return out;
    }
};

TEST_P(CompanyRenameTable, TheOwnAccountFollowsTheName) {
    PutRecord(L"Misc", L"Company", "Name=Old%20Name&Address=1%20Old%20Road");
    PutRecord(L"Accounts", L"1", "AccountName=Old%20Name&AccountBillingAddress=1%20Old%20Road");
    if (GetParam().newNameTaken)
        PutRecord(L"Accounts", L"2", "AccountName=New%20Name");
    ModalRun run = RunSheet(kCompanyOptionsPage, [](HWND, HWND page) {
        SetDlgItemTextW(page, kCompanyNameId, L"  New Name ");
        SetDlgItemTextW(page, kCompanyAddressId, L"2 New Road");
    });
    EXPECT_TRUE(run.result);
    EXPECT_EQ(Field(L"Misc", L"Company", kCompanyName), L"New Name");
    EXPECT_EQ(Field(L"Misc", L"Company", kCompanyAddress), L"2 New Road");
    auto accounts = Accounts();
    if (GetParam().newNameTaken) {
        EXPECT_EQ(accounts.size(), 2u);
        EXPECT_EQ(accounts[L"Old Name"], L"1 Old Road");
    } else {
        EXPECT_EQ(accounts.size(), 1u);
        EXPECT_EQ(accounts[L"New Name"], L"2 New Road");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CompanyRenameTable, ::testing::ValuesIn(kRenameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, CompanyPageRefusesWhatWouldBreakTheRecord) {
    PutRecord(L"Misc", L"Company", "Name=Mine&Number=42");
    AddBusiness(L"1", "Name=Acme%20Ltd");
    std::string before = ReadFileBytes(RecordPath(L"Misc", L"Company"));
    struct Case {
        const wchar_t* name;
        const wchar_t* logo;
        const wchar_t* balloon;
    } cases[] = {
        {L"acme LTD", L"", L"Business name already exists."},
        {L"   ", L"", L"Please enter your business name."},
        {L"Mine", L"C:\\no such folder\\logo.jpg",
         L"The logo image file does not exist."},
    };
    for (const Case& c : cases) {
        ModalRun run = RunSheet(kCompanyOptionsPage, [&](HWND, HWND page) {
            SetDlgItemTextW(page, kCompanyNameId, c.name);
            SetDlgItemTextW(page, kCompanyNumberId, L"99");
            SetDlgItemTextW(page, kCompanyLogoId, c.logo);
        });
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.balloon.rfind(c.balloon, 0), 0u) << run.balloon;
        EXPECT_EQ(ReadFileBytes(RecordPath(L"Misc", L"Company")), before);
    }
}

TEST_F(OptionsTest, CompanyPageCaseChangeOfItsOwnNameIsNoClash) {
    PutRecord(L"Misc", L"Company", "Name=acme");
    AddBusiness(L"1", "Name=Other");
    ModalRun run = RunSheet(kCompanyOptionsPage, [](HWND, HWND page) {
        SetDlgItemTextW(page, kCompanyNameId, L"Acme");
    });
    EXPECT_TRUE(run.result);
    EXPECT_EQ(Field(L"Misc", L"Company", kCompanyName), L"Acme");
}

TEST_F(OptionsTest, RunAtLogonIsNotAvailableYet) {
    PutRecord(L"Misc", L"Company", "Name=Mine");
    bool told = false;
    WhenWindowShows(L"Corvane Customer Database", [&](HWND box) {
        told = true;
        ClickButton(ButtonsOf(box).at(0));
    });
    bool checkedAfter = true, modeEnabled = true;
    RunSheet(kCompanyOptionsPage, [&](HWND, HWND page) {
        EXPECT_FALSE(IsDlgButtonChecked(page, kAutorunCheckId));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kAutorunModeId)));
        SendMessageW(GetDlgItem(page, kAutorunCheckId), BM_CLICK, 0, 0);
        checkedAfter = IsDlgButtonChecked(page, kAutorunCheckId);
        modeEnabled = IsWindowEnabled(GetDlgItem(page, kAutorunModeId));
    }, false);
    EXPECT_TRUE(told);
    EXPECT_FALSE(checkedAfter);
    EXPECT_FALSE(modeEnabled);
}

namespace {

// Counts the run-at-logon applies and answers as told; attached while it lives.
class RecordingAutorun : public AutorunPart {
public:
    RecordingAutorun() : m_attached(DesktopParts().autorun) { DesktopParts().autorun = this; }
    ~RecordingAutorun() override { DesktopParts().autorun = m_attached; }
    bool ApplyAutorunControls(LPropertyPage*) override {
        ++applies;
        return succeeds;
    }
    int applies = 0;
    bool succeeds = true;

private:
    AutorunPart* m_attached;
};

} // namespace

// The run-at-logon choice is applied only once the page's own checks passed, and a failed
// apply keeps the page open with nothing saved.
TEST_F(OptionsTest, RunAtLogonIsAppliedOnlyForAValidPage) {
    struct Case {
        const wchar_t* name;
        bool applySucceeds;
        int applies;
        bool saved;
    } cases[] = {
        {L"", true, 0, false},
        {L"Renamed", false, 1, false},
        {L"Renamed", true, 1, true},
    };
    for (const Case& c : cases) {
        PutRecord(L"Misc", L"Company", "Name=Mine");
        RecordingAutorun autorun;
        autorun.succeeds = c.applySucceeds;
        ModalRun run = RunSheet(kCompanyOptionsPage, [&](HWND, HWND page) {
            SetDlgItemTextW(page, kCompanyNameId, c.name);
        });
        EXPECT_EQ(run.result, c.saved) << c.name;
        EXPECT_EQ(autorun.applies, c.applies) << c.name;
        EXPECT_EQ(Field(L"Misc", L"Company", kCompanyName), c.saved ? L"Renamed" : L"Mine");
    }
}
