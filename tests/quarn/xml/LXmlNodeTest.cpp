#include "quarn/base/LByteBuffer.h"
#include "quarn/xml/LXmlNode.h"
#include "quarn/xml/LXmlReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Parsed {
    explicit Parsed(const wchar_t* text) : reader(text) { document.Parse(reader); }
    LXmlReader reader;
    LXmlNode document;
};

std::string Written(const LXmlNode& node, int depth) {
    LByteBuffer out;
    out.StartAppend();
    node.Write(out, depth);
    return std::string(reinterpret_cast<const char*>(out.Data()), out.Length());
}

} // namespace

TEST(LXmlParse, QuotedAttributesAndAnEntityInTheText) {
    Parsed p(L"<a x='1 \"2\"' y=\"3\">t&amp;u</a>");
    EXPECT_FALSE(p.reader.HasError()) << p.reader.ErrorText();
    LXmlNode* a = p.document.FindChild(L"a");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->attributes.Get(L"x"), L"1 \"2\"");
    EXPECT_STREQ(a->attributes.Get(L"y"), L"3");
    EXPECT_STREQ(a->GetText(), L"t&u");
}

TEST(LXmlParse, CharacterReferences) {
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"<a>&#x41;</a>", L"A"},
        {L"<a>&#X6a;</a>", L"j"},
        {L"<a>&#65;</a>", L"A"},
        {L"<a>&lt;&gt;&quot;&apos;</a>", L"<>\"'"},
        {L"<a>&nbsp;x</a>", L"&x"},             // unknown names give an ampersand
        {L"<a>&#x1F600;</a>", L"\xD83D\xDE00"}, // beyond 16 bits: a surrogate pair
        {L"<a>x&#0;y</a>", L"xy"},              // a reference to zero is dropped
    };
    for (const Case& c : cases) {
        Parsed p(c.text);
        EXPECT_FALSE(p.reader.HasError()) << p.reader.ErrorText();
        ASSERT_NE(p.document.FindChild(L"a"), nullptr);
        EXPECT_STREQ(p.document.FindChild(L"a")->GetText(), c.expected);
    }
}

TEST(LXmlParse, ErrorTextsCarryLineAndColumn) {
    struct Case {
        const wchar_t* text;
        const wchar_t* error;
    } cases[] = {
        {L"<a>\r\n  <b>x</a>",
         L"Ln 2, Col 10: Element <b> should be terminated with </b>, was with a. Check you "
         L"have terminated your element properly."},
        {L"<a>x", L"Ln 1, Col 5: (EOF) Element <a> should be terminated with </a>. Check you have "
                  L"terminated your element properly."},
        {L"</z>", L"Ln 1, Col 4: Misplaced </z> which does not match a <z>."},
        {L"<a>1 < 2</a>",
         L"Ln 1, Col 7: Misplaced < without name. Use &lt; instead of < if appropriate."},
        {L"<a x='1'", L"Ln 1, Col 9: Tag <a> does not have a closing '>'"},
        {L"<a>fish & chips</a>",
         L"Ln 1, Col 10: Strings starting with an ampersand (&) must end with a semicolon (;). "
         L"Either replace the '&' with '&amp;' or add a ';' at the end of the control string."},
        {L"<!-- open", L"Ln 1, Col 10: (EOF) Element <!--> should be terminated with </!-->. "
                       L"Check you have terminated your element properly."},
    };
    for (const Case& c : cases) {
        Parsed p(c.text);
        EXPECT_TRUE(p.reader.HasError()) << testing::PrintToString(std::wstring(c.text));
        EXPECT_STREQ(p.reader.ErrorText(), c.error);
    }
}

TEST(LXmlParse, OnlyTheFirstErrorIsKeptAndTheTreeHoldsWhatWasRead) {
    Parsed p(L"<a><b>text</a><c>");
    EXPECT_STREQ(p.reader.ErrorText(), L"Ln 1, Col 14: Element <b> should be terminated with "
                                       L"</b>, was with a. Check you have terminated your "
                                       L"element properly.");
    LXmlNode* a = p.document.FindChild(L"a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->FindChild(L"b"), nullptr);
    EXPECT_STREQ(a->FindChild(L"b")->GetText(), L"text");
}

TEST(LXmlParse, AnAmpersandWithoutSemicolonKeepsTheTextAfterIt) {
    Parsed p(L"<a>fish & chips</a>");
    EXPECT_STREQ(p.document.FindChild(L"a")->GetText(), L"fish & chips");
}

TEST(LXmlParse, WhiteSpaceAroundTextIsTrimmedUnlessXmlSpaceIsSet) {
    Parsed trimmed(L"<a>  word \r\n</a>");
    EXPECT_STREQ(trimmed.document.FindChild(L"a")->GetText(), L"word");
    Parsed kept(L"<a xml:space='preserve'>  word \n<b> x </b></a>");
    LXmlNode* a = kept.document.FindChild(L"a");
    EXPECT_STREQ(a->GetText(), L"  word \n");
    EXPECT_FALSE(a->attributes.Has(L"xml:space"));
    EXPECT_STREQ(a->FindChild(L"b")->GetText(), L" x "); // children inherit the flag
}

TEST(LXmlParse, DeclarationCommentCdataAndDoctype) {
    Parsed p(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
             L"<!DOCTYPE r [<!ENTITY e \"v\">]>\r\n"
             L"<r><!-- note <b> --><![CDATA[a < b]]></r>");
    EXPECT_FALSE(p.reader.HasError()) << p.reader.ErrorText();
    LXmlNode* declaration = p.document.FindChild(L"?xml");
    ASSERT_NE(declaration, nullptr);
    EXPECT_STREQ(declaration->attributes.Get(L"version"), L"1.0");
    EXPECT_STREQ(declaration->attributes.Get(L"encoding"), L"UTF-8");
    LXmlNode* doctype = p.document.FindChild(L"!DOCTYPE");
    ASSERT_NE(doctype, nullptr);
    EXPECT_STREQ(doctype->GetText(), L" r [<!ENTITY e \"v\">]");
    LXmlNode* r = p.document.FindChild(L"r");
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->FindChild(L"!--")->GetText(), L" note <b> ");
    EXPECT_STREQ(r->FindChild(L"![CDATA[")->GetText(), L"a < b");
}

TEST(LXmlParse, DeclarationWithBlankBeforeTheQuestionMark) {
    Parsed p(L"<?xml version='1.0' ?><r/>");
    LXmlNode* declaration = p.document.FindChild(L"?xml");
    ASSERT_NE(declaration, nullptr);
    EXPECT_STREQ(declaration->attributes.Get(L"version"), L"1.0");
    EXPECT_FALSE(declaration->attributes.Has(L"?"));
    EXPECT_NE(p.document.FindChild(L"r"), nullptr);
}

TEST(LXmlParse, MailAccountFileFindsItsElements) {
    Parsed p(L"<?xml version=\"1.0\"?>\n<MessageAccount>\n"
             L"\t<SMTP_Server type=\"SZ\">smtp.example.test</SMTP_Server>\n"
             L"\t<SMTP_Email_Address type=\"SZ\">me@example.test</SMTP_Email_Address>\n"
             L"</MessageAccount>\n");
    LXmlNode* account = p.document.FindMessageAccount();
    ASSERT_NE(account, nullptr);
    EXPECT_STREQ(account->FindChild(L"SMTP_Server")->GetText(), L"smtp.example.test");
    EXPECT_STREQ(account->FindChild(L"SMTP_Email_Address")->GetText(), L"me@example.test");
    EXPECT_EQ(account->FindChild(L"smtp_server"), nullptr); // names are case-sensitive
}

TEST(LXmlParse, DeepNestingStopsWithAnErrorInsteadOfExhaustingTheStack) {
    std::wstring text;
    for (int i = 0; i < 100000; ++i)
        text += L"<a>";
    Parsed p(text.c_str());
    EXPECT_TRUE(p.reader.HasError());
    EXPECT_NE(std::wstring(p.reader.ErrorText()).find(L"nested too deeply"), std::wstring::npos);
}

TEST(LXmlParse, AbortCallbackStopsTheParse) {
    std::wstring text = L"<r>";
    for (int i = 0; i < 1000; ++i)
        text += L"<i>x</i>";
    text += L"</r>";
    LXmlReader reader(text.c_str());
    int asked = 0;
    reader.SetAbortCallback([](void* context) { return ++*static_cast<int*>(context) >= 2; },
                            &asked);
    LXmlNode document;
    document.Parse(reader);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(reader.IsStopped());
    EXPECT_FALSE(reader.HasError()); // stopping is no error
    int items = 0;
    for (LXmlNode* i = document.FindChild(L"r")->firstChild; i; i = i->next)
        ++items;
    EXPECT_GT(items, 0);
    EXPECT_LT(items, 1000);
}

TEST(LXmlWrite, EmptyElementDeclarationAndIndentedChildren) {
    LXmlNode document;
    LXmlNode* declaration = document.AddChild(L"?xml");
    declaration->attributes.Set(L"encoding", L"utf-8");
    declaration->attributes.Set(L"version", L"1.0");
    LXmlNode* upload = document.AddChild(L"Upload");
    upload->AddChild(L"bytesRead")->SetText(L"12");
    upload->AddChild(L"totalBytes")->SetText(L"3 < 4 & \"5\" 'x'");
    upload->AddChild(L"empty")->attributes.Set(L"b", L"2");
    EXPECT_EQ(Written(document, 0),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<Upload>\r\n"
              "\t<bytesRead>12</bytesRead>\r\n"
              "\t<totalBytes>3 &lt; 4 &amp; &quot;5&quot; 'x'</totalBytes>\r\n"
              "\t<empty b=\"2\"/>\r\n"
              "</Upload>\r\n");
    EXPECT_EQ(Written(document, -1), "<?xml version=\"1.0\" encoding=\"utf-8\"?><Upload>"
                                     "<bytesRead>12</bytesRead><totalBytes>3 &lt; 4 &amp; "
                                     "&quot;5&quot; 'x'</totalBytes><empty b=\"2\"/></Upload>");
}

TEST(LXmlWrite, TextLinesAreJoinedByCrLfAndNamesAreUtf8) {
    LXmlNode node;
    node.SetName(L"n\x00E9");
    node.SetText(L"one\ntwo\r\nthree \x20AC");
    EXPECT_EQ(Written(node, 0), "<n\xC3\xA9>one\r\ntwo\r\nthree \xE2\x82\xAC</n\xC3\xA9>\r\n");
    node.SetText(L" \r\n ");
    EXPECT_EQ(Written(node, 0), "<n\xC3\xA9/>\r\n"); // white space alone writes nothing
}

TEST(LXmlWrite, CommentsAndCdataRoundTrip) {
    const wchar_t* text = L"<r><!-- a -- b --><![CDATA[x < y & z]]><!DOCTYPE d></r>";
    Parsed p(text);
    EXPECT_EQ(Written(p.document, -1), "<r><!-- a -- b --><![CDATA[x < y & z]]><!DOCTYPE d></r>");
    LXmlNode empty;
    empty.SetName(L"!--");
    EXPECT_EQ(Written(empty, 0), "<!---->\r\n");
}

TEST(LXmlWrite, ParsedDocumentWritesBackItsContent) {
    Parsed p(L"<a k=\"v&amp;w\"><b>x</b><c/></a>");
    EXPECT_EQ(Written(p.document, 0), "<a k=\"v&amp;w\">\r\n\t<b>x</b>\r\n\t<c/>\r\n</a>\r\n");
}
