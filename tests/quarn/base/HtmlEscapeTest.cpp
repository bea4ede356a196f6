#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/LTextBuffer.h"

#include <gtest/gtest.h>

TEST(HtmlEscape, EntitiesAndLineBreaks) {
    struct Case {
        const wchar_t* text;
        const wchar_t* html;
    } cases[] = {
        {L"a&b<c>d\"e'f", L"a&amp;b&lt;c&gt;d&quot;e&#39;f"},
        {L"x\r\ny", L"x<br>y"},
        {L"x\n\ry", L"x<br>y"},
        {L"x\r\n\r\ny", L"x<p>y"},
        {L"x\n\n\ny", L"x<br><p>y"},
        {L"x\n\n\n\ny", L"x<br><br><p>y"},
        {L"x\r\r\ny", L"x<p>y"},
        {L"ends\n", L"ends<br>"},
        {L"ends\r\n\r\n", L"ends<p>"},
        {L"\n<", L"<br>&lt;"},
        {L"", L""},
        {L"plain \x20AC", L"plain \x20AC"},
    };
    for (const auto& c : cases) {
        LString s;
        s.AppendHtml(c.text);
        EXPECT_STREQ(s.Text(), c.html) << "for " << testing::PrintToString(c.text);
    }
}

TEST(HtmlEscape, EveryOutputEscapesTheSameWay) {
    wchar_t storage[64];
    LTextBuffer buffer(storage, 63);
    buffer.AppendHtml(L"\xE9<\n\n");
    buffer.Terminate();
    EXPECT_STREQ(storage, L"\xE9&lt;<p>");

    LByteBuffer wide;
    wide.AppendHtmlWide(L"\xE9<\n\n");
    EXPECT_STREQ(wide.Text(), "\xC3\xA9&lt;<p>");

    LByteBuffer narrow;
    narrow.AppendHtml("\xC3\xA9<\r\n");
    EXPECT_STREQ(narrow.Text(), "\xC3\xA9&lt;<br>");
}

TEST(HtmlEscape, NullTextAppendsNothing) {
    LString s(L"k");
    s.AppendHtml(nullptr);
    EXPECT_STREQ(s.Text(), L"k");
}

TEST(HtmlEscape, AttributeValuesKeepTheirLineBreaksAsReferences) {
    struct Case {
        const wchar_t* text;
        const wchar_t* escaped;
    } cases[] = {
        {L"a&b<c>d\"e'f", L"a&amp;b&lt;c&gt;d&quot;e&#39;f"},
        {L"first line\r\nsecond line", L"first line&#13;&#10;second line"},
        {L"\n\nx\r", L"&#10;&#10;x&#13;"},
        {L"", L""},
        {nullptr, L""},
    };
    for (const auto& c : cases) {
        LString wide;
        wide.AppendFormatEscaped(L"[%A]", c.text);
        std::wstring want = std::wstring(L"[") + c.escaped + L"]";
        EXPECT_STREQ(wide.Text(), want.c_str()) << testing::PrintToString(c.text);
    }
    LByteBuffer narrow;
    narrow.AppendFormat("%A|%H", "a\r\nb", "a\r\nb");
    EXPECT_STREQ(narrow.Text(), "a&#13;&#10;b|a<br>b");
    LByteBuffer utf8;
    utf8.AppendFormatWide(L"%A", L"\xE9\n");
    EXPECT_STREQ(utf8.Text(), "\xC3\xA9&#10;");
}
