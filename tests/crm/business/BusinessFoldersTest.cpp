#include "crm/business/BusinessFolders.h"
#include "crm/business/BusinessOptions.h"
#include "crm/business/LocaleDefaults.h"
#include "crm/records/RecordFields.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/store/LRecord.h"

#include "support/ChildProcess.h"
#include "support/FaultyFileSystem.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// A private data root for the test.
class DataRoot : public testing::Test {
protected:
    void SetUp() override { SetDataRootFolder(m_root.Path()); }
    void TearDown() override { SetDataRootFolder(nullptr); }

    std::wstring Join(const wchar_t* name) const { return m_root.Join(name); }

    TestFolder m_root;
};

std::wstring Field(const std::wstring& folder, const wchar_t* id, const wchar_t* name) {
    LRecord record;
    if (!record.Open(id, folder.c_str()))
        return L"<missing>";
    LString value;
    record.GetLString(name, value);
    return value.Text();
}

// The Unix path of a Windows path, through Wine's own export; the probe runs in another Wine
// prefix, whose drive C: is a different folder.
std::wstring UnixPath(const std::wstring& path) {
    using Convert = char* (*)(const wchar_t*);
    auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!convert)
        return path;
    char* unix = convert(path.c_str());
    if (!unix)
        return path;
    std::wstring result(unix, unix + strlen(unix));
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// Runs the locale probe in a new Wine process whose Unix environment has LANG, LC_ALL and TZ
// set: Wine reads the user's locale and time zone from there when a process starts, and a
// Windows child inherits its parent's Unix environment, so the probe is started through the
// Unix program env. Wine also writes the locale's settings into the prefix's registry whenever
// a process starts with another locale, so the probes use a Wine prefix of their own beside
// the test programs (made on first use), where no other test starts processes.
// Answers the probe's name=value lines.
std::map<std::wstring, std::wstring> ProbeLocale(const wchar_t* lang, const wchar_t* tz,
                                                 const std::wstring& business = L"") {
    TestFolder folder;
    std::wstring output = folder.Join(L"probe.txt");
    std::wstring bin = UnixPath(HelperFolder());
    std::wstring prefix = bin + L"/../locale-wineprefix";
    std::wstring command = L"/usr/bin/env WINEPREFIX=" + prefix +
                           L" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= LANG=" + lang +
                           L" LC_ALL=" + lang + L" TZ=" + tz + L" wine " + bin +
                           L"/locale_probe.exe " + UnixPath(output);
    if (!business.empty())
        command += L" " + UnixPath(business);
    std::map<std::wstring, std::wstring> values;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // The handle of a Unix child does not follow the Wine process it starts: wait for the
    // probe's file instead.
    for (int i = 0; i < 1500 && !FileExists(output.c_str()); ++i)
        Sleep(100);
    EXPECT_TRUE(FileExists(output.c_str()));
    std::string bytes = ReadFileBytes(output);
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    int n =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        size_t equals = line.find(L'=');
        if (equals != std::wstring::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return values;
}

} // namespace

TEST_F(DataRoot, NewBusinessTakesTheLowestFreeNumber) {
    CreateDirectoryW(Join(L"MultiBus").c_str(), nullptr);
    CreateDirectoryW(Join(L"MultiBus\\1").c_str(), nullptr);
    CreateDirectoryW(Join(L"MultiBus\\3").c_str(), nullptr);
    WriteFileBytes(Join(L"MultiBus\\4"), "a file takes the number too");
    wchar_t folder[260];
    ASSERT_TRUE(CreateBusinessFolder(folder));
    EXPECT_EQ(std::wstring(folder), Join(L"MultiBus\\2"));
    ASSERT_TRUE(CreateBusinessFolder(folder));
    EXPECT_EQ(std::wstring(folder), Join(L"MultiBus\\5"));
}

TEST_F(DataRoot, FirstBusinessCreatesMultiBus) {
    wchar_t folder[260];
    ASSERT_TRUE(CreateBusinessFolder(folder));
    EXPECT_EQ(std::wstring(folder), Join(L"MultiBus\\1"));
    EXPECT_TRUE(IsDirectory(folder));
}

TEST_F(DataRoot, BusinessesAreFoundByTheirName) {
    wchar_t first[260], second[260], found[260], name[260];
    ASSERT_TRUE(CreateBusinessFolder(first));
    ASSERT_TRUE(CreateBusinessFolder(second));
    LRecord company;
    company.OpenOrCreate(kCompanyRecord, LRecord::MakeTableFolder(name, second, kMiscTable));
    company.SetString(kCompanyName, L"Second Shop");
    ASSERT_TRUE(company.Flush());
    EXPECT_TRUE(FindMultiBusFolderByName(L"Second Shop", found));
    EXPECT_STREQ(found, second);
    EXPECT_FALSE(FindMultiBusFolderByName(L"second shop", found));
    EXPECT_FALSE(GetBusinessName(first, name));
    EXPECT_STREQ(name, L"[Change the company name]");
}

TEST_F(DataRoot, IsDataFolderNeedsMoreThanThreeKnownFolders) {
    for (const wchar_t* name : {L"contacts", L"LEADS", L"Todos", L"Other"})
        CreateDirectoryW(Join(name).c_str(), nullptr);
    WriteFileBytes(Join(L"Notes"), "a file is no folder");
    EXPECT_FALSE(IsDataFolder(m_root.Path()));
    DeleteFileW(Join(L"Notes").c_str());
    CreateDirectoryW(Join(L"Notes").c_str(), nullptr);
    EXPECT_TRUE(IsDataFolder(m_root.Path()));
}

TEST_F(DataRoot, DeleteAllDataFoldersRemovesTheRoot) {
    wchar_t folder[260];
    ASSERT_TRUE(CreateBusinessFolder(folder));
    WriteFileBytes(std::wstring(folder) + L"\\x.dat", "a=1");
    SetFileAttributesW((std::wstring(folder) + L"\\x.dat").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(DeleteAllDataFolders());
    EXPECT_FALSE(FileExists(m_root.Path()));
}

TEST_F(DataRoot, OptionsReadBackWithTheirDefaultsAndCuts) {
    std::wstring misc = Join(L"Misc");
    CreateDirectoryW(misc.c_str(), nullptr);
    WriteFileBytes(misc + L"\\Options.dat",
                   "Init=1&CurrencySymbol=&DecimalSymbol=ABCDEFGHIJKL&CurrencyOrder=1");
    BusinessOptions options(m_root.Path());
    EXPECT_STREQ(options.currencySymbol, L""); // present but empty: not "$"
    EXPECT_STREQ(options.decimalSymbol, L"ABCDEFGHIJ");
    EXPECT_STREQ(options.thousandsSymbol, L",");
    EXPECT_EQ(options.currencyOrder, 1);
    EXPECT_EQ(options.currencyDigits, 2);
    EXPECT_EQ(options.digitsAfterDecimalPoint, 0);
    EXPECT_FALSE(LRecord::Exists(misc.c_str(), L"Tax")); // only written at first use
}

// Web pages load the options on every request. An Options record held by another process
// beyond the waits, and free again by the time a save would come, is never replaced by the
// first-use values; the values this process read from it last are used meanwhile.
TEST_F(DataRoot, AHeldOptionsRecordIsNeverReplacedByFirstUseValues) {
    std::wstring misc = Join(L"Misc");
    CreateDirectoryW(misc.c_str(), nullptr);
    std::wstring path = misc + L"\\Options.dat";
    const std::string stored = "Init=1&CurrencySymbol=EUR&PaperSize=1&DecimalSymbol=%2C";
    WriteFileBytes(path, stored);
    // Seven opens: every attempt of one load under the waiting rule.
    const int oneLoad = 7;
    {
        FaultyFileSystem files;
        files.HoldFor(path, oneLoad);
        BusinessOptions options(m_root.Path());
        EXPECT_STRNE(options.currencySymbol, L"EUR");
        files.HoldFor(path, oneLoad);
        EXPECT_FALSE(options.Load()); // nothing read before in this process
    }
    EXPECT_EQ(ReadFileBytes(path), stored);

    BusinessOptions reader(m_root.Path());
    EXPECT_STREQ(reader.currencySymbol, L"EUR");
    {
        FaultyFileSystem files;
        files.HoldFor(path, oneLoad);
        BusinessOptions options(m_root.Path());
        EXPECT_STREQ(options.currencySymbol, L"EUR");
        EXPECT_STREQ(options.decimalSymbol, L",");
        files.HoldFor(path, oneLoad);
        EXPECT_TRUE(options.Load());
    }
    EXPECT_EQ(ReadFileBytes(path), stored);
}

TEST_F(DataRoot, PaperSizeReadsUnknownValuesAsA4) {
    for (auto [stored, expected] : {std::pair{L"1", 1}, {L"2", 2}, {L"3", 0}, {L"x", 0}}) {
        LRecord options;
        options.SetString(kOptionsPaperSize, stored);
        EXPECT_EQ(GetPaperSize(options), expected) << stored;
    }
}

TEST(LocaleDefaults, CurrencySymbolOnlyForEnglishCountriesInTheirZones) {
    EXPECT_TRUE(UsesLocaleCurrencySymbol(L"US", 300));
    EXPECT_TRUE(UsesLocaleCurrencySymbol(L"US", 540));
    EXPECT_FALSE(UsesLocaleCurrencySymbol(L"US", 0));
    EXPECT_FALSE(UsesLocaleCurrencySymbol(L"ES", -60));
    EXPECT_TRUE(UsesLocaleCurrencySymbol(L"NZ", -825));
    EXPECT_TRUE(UsesLocaleCurrencySymbol(L"GB", -60));
    EXPECT_FALSE(UsesLocaleCurrencySymbol(L"GB", 0)); // the table leaves GMT itself out
}

// Wine keeps the user's locale settings in the prefix's registry and rewrites them when a
// process starts with another locale, so the probes run one after the other in one test.
TEST(LocaleDefaults, FollowTheLocaleAndTimeZoneOfTheProcess) {
    {
        SCOPED_TRACE("United States in New York");
        auto values = ProbeLocale(L"en_US.UTF-8", L"America/New_York");
        EXPECT_EQ(values[L"country"], L"US");
        EXPECT_EQ(values[L"decimal"], L".");
        EXPECT_EQ(values[L"thousands"], L",");
        EXPECT_EQ(values[L"currency"], L"$");
        EXPECT_EQ(values[L"date"], L"0");
        EXPECT_TRUE(values[L"bias"] == L"300" || values[L"bias"] == L"240") << values[L"bias"];
    }
    {
        SCOPED_TRACE("United States at UTC: no currency symbol");
        auto values = ProbeLocale(L"en_US.UTF-8", L"UTC");
        EXPECT_EQ(values[L"country"], L"US");
        EXPECT_EQ(values[L"bias"], L"0");
        EXPECT_EQ(values[L"currency"], L"");
    }
    {
        SCOPED_TRACE("Spain: comma decimals, no currency symbol");
        TestFolder business;
        auto values = ProbeLocale(L"es_ES.UTF-8", L"Europe/Madrid", business.Path());
        EXPECT_EQ(values[L"country"], L"ES");
        EXPECT_EQ(values[L"decimal"], L",");
        EXPECT_EQ(values[L"thousands"], L".");
        EXPECT_EQ(values[L"currency"], L"");
        EXPECT_EQ(values[L"date"], L"1");
        EXPECT_EQ(values[L"options.decimal"], L",");
        // The first opening wrote the locale values, the paper size and the Spanish tax preset.
        std::wstring misc = business.Join(L"Misc");
        EXPECT_EQ(Field(misc, L"Options", kOptionsInit), L"1");
        EXPECT_EQ(Field(misc, L"Options", kOptionsDecimalSymbol), L",");
        EXPECT_EQ(Field(misc, L"Options", kOptionsCurrencySymbol), L"");
        EXPECT_EQ(Field(misc, L"Options", kOptionsPaperSize), L"0");
        EXPECT_EQ(Field(misc, L"Tax", kTaxSystem), L"2");
        EXPECT_EQ(Field(misc, L"Tax", kTaxName1), L"IVA(16%)");
        EXPECT_EQ(Field(misc, L"Tax", kTaxRate1), L"16.000000");
        EXPECT_EQ(Field(misc, L"Tax", kTaxInclusive), L"0");
    }
    {
        SCOPED_TRACE("United States business: Legal paper, no tax");
        TestFolder business;
        auto values = ProbeLocale(L"en_US.UTF-8", L"America/Chicago", business.Path());
        EXPECT_EQ(values[L"options.currency"], L"$");
        std::wstring misc = business.Join(L"Misc");
        EXPECT_EQ(Field(misc, L"Options", kOptionsPaperSize), L"2");
        EXPECT_EQ(Field(misc, L"Tax", kTaxSystem), L"0");
        EXPECT_EQ(Field(misc, L"Tax", kTaxName1), L"Sales Tax");
    }
}
