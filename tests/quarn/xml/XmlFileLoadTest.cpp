#include "quarn/xml/XmlFileLoad.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

TEST(LoadXmlFileChecked, ReadsEitherEncodingAndNamesTheFailure) {
    TestFolder folder;
    const std::string utf16 = std::string("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18);
    const std::string utf8 = "\xEF\xBB\xBF<a>caf\xC3\xA9</a>";
    const std::string broken = "<a>\xC3</a>";
    struct Case {
        const char* what;
        const wchar_t* name;
        const std::string* bytes; // null: no file
        bool loaded;
        const wchar_t* error; // the start of the error text
        const wchar_t* text;  // of the root element when loaded
    } cases[] = {
        {"UTF-16 with its mark", L"a16.xml", &utf16, true, L"", L"\u00e9"},
        {"missing", L"none.xml", nullptr, false, L"File does not exist: ", L""},
        {"UTF-8 with its mark", L"a8.xml", &utf8, true, L"", L"caf\u00e9"},
        {"not UTF-8", L"bad.xml", &broken, false, L"Cannot open xml file: ", L""},
    };
    for (const Case& c : cases) {
        std::wstring path = folder.Join(c.name);
        if (c.bytes)
            WriteFileBytes(path, *c.bytes);
        LString error;
        LXmlNode document;
        EXPECT_EQ(LoadXmlFileChecked(error, document, path.c_str()), c.loaded) << c.what;
        std::wstring message = error.Text();
        if (c.loaded) {
            ASSERT_NE(document.firstChild, nullptr) << c.what;
            EXPECT_STREQ(document.FindChild(L"a")->GetText(), c.text) << c.what;
        } else {
            EXPECT_EQ(message, std::wstring(c.error) + path) << c.what;
            EXPECT_EQ(document.firstChild, nullptr) << c.what;
        }
    }
}
