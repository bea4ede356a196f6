#include "OptionsFixture.h"

#include "crm/options/OptionsSheet.h"
#include "crm/options/OtherPage.h"
#include "crm/records/RecordFields.h"
#include "quarn/base/NumberText.h"
#include "support/FaultyFileSystem.h"
#include "support/WindowTestSupport.h"

namespace {

struct OtherPageCase {
    const char* name;
    const wchar_t* decimal;
    const wchar_t* sides;
    const wchar_t* topBottom;
    // Refused: the balloon's start; stored: "".
    const wchar_t* balloon;
    const wchar_t* field;
    const wchar_t* stored;
};

const OtherPageCase kOtherPageCases[] = {
    {"SideMarginBeyondAQuarterOfA4", L".", L"2.5", L"1", L"The margin is too wide",
     nullptr, nullptr},
    {"SideMarginWithinA4", L".", L"1.5", L"1", L"", kOptionsMarginSides, L"1.5"},
    {"SideMarginNotANumber", L".", L"1x", L"1", L"Must be positive number.",
     nullptr, nullptr},
    {"NegativeSideMargin", L".", L"-1", L"1", L"Must be positive number.",
     nullptr, nullptr},
    {"ZeroMargins", L".", L"0", L"0", L"", kOptionsMarginTopBottom, L"0"},
    {"TopMarginOfFour", L".", L"1", L"4",
     L"The margin must be positive and less than 4.", nullptr, nullptr},
    {"TopMarginBelowFour", L".", L"1", L"3.5", L"", kOptionsMarginTopBottom, L"3.5"},
    {"EmptyDecimalSymbol", L"", L"1", L"1", L"", kOptionsDecimalSymbol, L"."},
};

void PrintTo(const OtherPageCase& c, std::ostream* out) {
    *out << c.name;
}

const char kStoredOptions[] = "Init=1&DecimalSymbol=.&ThousandsSymbol=,&MarginSides=1.000000"
                              "&MarginTopBottom=1.000000&PaperSize=0";

} // namespace

class OtherPageTable : public OptionsTest, public ::testing::WithParamInterface<OtherPageCase> {};

TEST_P(OtherPageTable, StoresOnlyWhatPassesTheChecks) {
    const OtherPageCase& c = GetParam();
    PutRecord(L"Misc", L"Options", kStoredOptions);
    std::string before = ReadFileBytes(RecordPath(L"Misc", L"Options"));
    ModalRun run = RunSheet(kOtherOptionsPage, [&](HWND, HWND page) {
        SetDlgItemTextW(page, kDecimalSymbolId, c.decimal);
        SetDlgItemTextW(page, kSideMarginId, c.sides);
        SetDlgItemTextW(page, kTopBottomMarginId, c.topBottom);
    });
    if (c.balloon[0]) {
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.balloon.rfind(c.balloon, 0), 0u) << run.balloon;
        EXPECT_EQ(ReadFileBytes(RecordPath(L"Misc", L"Options")), before);
        return;
    }
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.balloon, L"");
    std::wstring stored = Field(L"Misc", L"Options", c.field);
    if (wcscmp(c.field, kOptionsDecimalSymbol) == 0)
        EXPECT_EQ(stored, c.stored);
    else
        EXPECT_DOUBLE_EQ(ParseCLocaleDouble(stored.c_str()), ParseCLocaleDouble(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherPageTable, ::testing::ValuesIn(kOtherPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, SideMarginLimitFollowsThePaper) {
    // A quarter of the paper's width: Letter and Legal are wider than A4.
    EXPECT_NEAR(GetWidestSideMargin(0), 210 / 25.4 / 4, 1e-9);
    EXPECT_NEAR(GetWidestSideMargin(1), 8.5 / 4, 1e-3);
    EXPECT_NEAR(GetWidestSideMargin(2), 8.5 / 4, 1e-3);
    PutRecord(L"Misc", L"Options", kStoredOptions);
    ModalRun run = RunSheet(kOtherOptionsPage, [&](HWND, HWND page) {
        SendDlgItemMessageW(page, kPaperSizeId, CB_SETCURSEL, 1, 0);
        SetDlgItemTextW(page, kSideMarginId, L"2.1");
    });
    EXPECT_TRUE(run.result);
    EXPECT_EQ(Field(L"Misc", L"Options", kOptionsPaperSize), L"1");
    EXPECT_DOUBLE_EQ(ParseCLocaleDouble(Field(L"Misc", L"Options", kOptionsMarginSides).c_str()),
                     2.1);
}

TEST_F(OptionsTest, AHeldOptionsRecordIsNeverOverwrittenWithDefaults) {
    PutRecord(L"Misc", L"Options", kStoredOptions);
    std::wstring path = RecordPath(L"Misc", L"Options");
    std::string before = ReadFileBytes(path);
    FaultyFileSystem files;
    files.Hold(path);
    bool askedAboutIt = false;
    WhenWindowShows(L"Options Not Saved", [&](HWND box) {
        askedAboutIt = true;
        ClickButton(ButtonsOf(box).at(0));
    });
    ModalRun run = RunSheet(kOtherOptionsPage, [&](HWND, HWND page) {
        SetDlgItemTextW(page, kSideMarginId, L"1.5");
    });
    files.Release(path);
    EXPECT_FALSE(run.result);
    EXPECT_TRUE(askedAboutIt);
    EXPECT_EQ(ReadFileBytes(path), before);
}
