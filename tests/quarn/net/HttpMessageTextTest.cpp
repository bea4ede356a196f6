#include "quarn/net/HttpMessageText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Name(const LHttpHeaderField& field) {
    return std::string(field.name, field.nameLength);
}

std::string Value(const LHttpHeaderField& field) {
    return std::string(field.value, field.valueLength);
}

} // namespace

TEST(HttpMessageText, StatusCodeOfAStatusLine) {
    EXPECT_EQ(ParseHttpStatus("HTTP/1.1 301 Moved Permanently"), 301);
    EXPECT_EQ(ParseHttpStatus("HTTP/1.0 200 OK"), 200);
    EXPECT_EQ(ParseHttpStatus("garbage"), 0);
}

TEST(HttpMessageText, SplitTable) {
    const struct {
        const char* line;
        bool split;
        const char* name;
        const char* value;
    } cases[] = {
        {"Host:   a:80", true, "Host", "a:80"},
        {"Location:\t /x ", true, "Location", "/x "},
        {"X-Empty:", true, "X-Empty", ""},
        {"X-Blank:   ", true, "X-Blank", ""},
        {"Name :v", true, "Name ", "v"},
        {":v", true, "", "v"},
        {"no colon here", false, "", ""},
    };
    for (const auto& c : cases) {
        LHttpHeaderField field;
        ASSERT_EQ(SplitHttpHeaderField(c.line, strlen(c.line), field), c.split) << c.line;
        if (!c.split)
            continue;
        EXPECT_EQ(Name(field), c.name) << c.line;
        EXPECT_EQ(Value(field), c.value) << c.line;
    }
    // Only the given bytes count: a ':' past the line's end does not split it.
    LHttpHeaderField field;
    EXPECT_FALSE(SplitHttpHeaderField("abc:d", 3, field));
    ASSERT_TRUE(SplitHttpHeaderField("a: bc\r\n", 5, field));
    EXPECT_EQ(Value(field), "bc");
}

TEST(HttpMessageText, NamesCompareWithoutCaseButWhole) {
    LHttpHeaderField field;
    ASSERT_TRUE(SplitHttpHeaderField("content-LENGTH: 5", 17, field));
    EXPECT_TRUE(field.NameIs("Content-Length"));
    EXPECT_FALSE(field.NameIs("Content-Len"));
    EXPECT_FALSE(field.NameIs("Content-Length2"));
}

TEST(HttpMessageText, FindInAMessageTable) {
    const struct {
        const char* message;
        const char* name;
        const char* value; // null: not found
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nServer: t\r\ncontent-length: 12\r\n\r\nbody", "Content-Length", "12"},
        {"HTTP/1.1 200 OK\nLocation: /a\n\n", "Location", "/a"},
        {"HTTP/1.1 200 OK\r\nA: 1\r\nA: 2\r\n\r\n", "A", "1"},
        // The status line and the body are no headers.
        {"Location: /status\r\n\r\n", "Location", nullptr},
        {"HTTP/1.1 200 OK\r\n\r\nLocation: /body\r\n", "Location", nullptr},
        {"HTTP/1.1 200 OK\r\nX-Location: /x\r\n\r\n", "Location", nullptr},
        // An answer cut off inside its headers still shows the lines that arrived.
        {"HTTP/1.1 200 OK\r\nLocation: /cut", "Location", "/cut"},
        {"", "Location", nullptr},
    };
    for (const auto& c : cases) {
        LHttpHeaderField field;
        bool found = FindHttpHeaderField(c.message, c.name, field);
        EXPECT_EQ(found, c.value != nullptr) << c.message;
        if (found && c.value)
            EXPECT_EQ(Value(field), c.value) << c.message;
    }
}

TEST(HttpMessageText, BodyFollowsTheEmptyLine) {
    const struct {
        const char* message;
        const char* body; // null: the headers have not ended
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nA: 1\r\n\r\nversion=2\r\n\r\nmore", "version=2\r\n\r\nmore"},
        {"HTTP/1.1 200 OK\r\n\r\n", ""},
        {"HTTP/1.1 200 OK\n\nbare", "bare"},
        {"HTTP/1.1 200 OK\r\nA: 1\r\n", nullptr},
        {"HTTP/1.1 200 OK\r\nA: 1\r\n\r", nullptr},
        {"HTTP/1.1 200 OK", nullptr},
    };
    for (const auto& c : cases) {
        const char* body = FindHttpBody(c.message);
        if (!c.body) {
            EXPECT_EQ(body, nullptr) << c.message;
            continue;
        }
        ASSERT_NE(body, nullptr) << c.message;
        EXPECT_STREQ(body, c.body) << c.message;
    }
}
