#include "quarn/about/VersionFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(VersionFile, KeysAreFoundInTheirOrderAndEachValueEndsAtTheNextAmpersand) {
    const std::string longAddress = "http://maker.test/" + std::string(300, 'a');
    struct Case {
        const char* name;
        std::string text;
        bool valid;
        double version;
        std::wstring info, download;
    } cases[] = {
        {"plain", "version=3.02&info=http://maker.test/302.html&download=http://maker.test/s.exe",
         true, 3.02, L"http://maker.test/302.html", L"http://maker.test/s.exe"},
        {"with text around and a line end", "# Corvane\nversion=3.1&x=1&info=http://m/i&download=d\r\n",
         true, 3.1, L"http://m/i", L"d\r\n"},
        {"no download key", "version=3.5&info=http://maker.test/350.html", false, 0, L"", L""},
        {"no version key", "info=http://m/i&download=d", false, 0, L"", L""},
        // The search for info starts after the version's value.
        {"info before version", "info=http://m/i&version=3.5&download=d", false, 0, L"", L""},
        {"empty values", "version=&info=&download=", true, 0, L"", L""},
        {"a UTF-8 address", "version=4&info=http://m/caf\xc3\xa9.html&download=d", true, 4,
         L"http://m/caf\u00e9.html", L"d"},
        {"a value cut at 259 bytes", "version=3.5&info=" + longAddress + "&download=d", true, 3.5,
         std::wstring(longAddress.begin(), longAddress.begin() + 259), L"d"},
    };
    for (const Case& c : cases) {
        LUpdateCheckResult result;
        EXPECT_EQ(ParseVersionFile(c.text.c_str(), &result), c.valid) << c.name;
        if (!c.valid)
            continue;
        EXPECT_DOUBLE_EQ(result.newestVersion, c.version) << c.name;
        EXPECT_EQ(std::wstring(result.infoAddress), c.info) << c.name;
        EXPECT_EQ(std::wstring(result.downloadAddress), c.download) << c.name;
    }
}

TEST(VersionFile, TheVersionIsReadWithAPointUnderADecimalCommaLocale) {
    std::string previous = setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(setlocale(LC_NUMERIC, "French_France.1252"), nullptr);
    LUpdateCheckResult result;
    bool parsed = ParseVersionFile("version=3.75&info=i&download=d", &result);
    setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_DOUBLE_EQ(result.newestVersion, 3.75);
}

TEST(VersionFile, NewerAndHundredthsCompareAsThePublishedDecimals) {
    struct Case {
        double version;
        bool newer;
        int hundredths;
    } cases[] = {{3.01, false, 301}, {3.0, false, 300}, {3.02, true, 302},
                 {1.15, false, 115}, {4.1, true, 410},  {3.015, true, 301}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsNewerVersion(c.version), c.newer) << c.version;
        EXPECT_EQ(VersionHundredths(c.version), c.hundredths) << c.version;
    }
}
