#include "quarn/base/LByteBuffer.h"
#include "quarn/net/HttpUrl.h"

#include <gtest/gtest.h>

TEST(HttpUrl, SplitsHostAndPath) {
    char host[260], path[64];
    SplitHttpUrl("http://www.example.com:8080/versions/corvane.txt", host, path, sizeof(path));
    EXPECT_STREQ(host, "www.example.com:8080");
    EXPECT_STREQ(path, "/versions/corvane.txt");
    SplitHttpUrl("http://www.example.com", host, path, sizeof(path));
    EXPECT_STREQ(host, "www.example.com");
    EXPECT_STREQ(path, "");
    SplitHttpUrl("example.com/a", host, path, 3);
    EXPECT_STREQ(host, "example.com");
    EXPECT_STREQ(path, "/a");
}

TEST(HttpUrl, RedirectsResolveAgainstTheBase) {
    struct Case {
        const char* location;
        const char* base;
        const char* expected;
    } cases[] = {
        {"http://other.example/x", "http://h.example/a/b.txt", "http://other.example/x"},
        {"/new/place.txt", "http://h.example/a/b/c.txt", "http://h.example/new/place.txt"},
        {"c.txt", "http://h.example/a/b.txt", "http://h.example/a/c.txt"},
        {"./c.txt", "http://h.example/a/", "http://h.example/a/c.txt"},
        {"../c.txt", "http://h.example/a/b/d.txt", "http://h.example/a/c.txt"},
        {"../../../c.txt", "http://h.example/a/d.txt", "http://h.example/c.txt"},
        {"c.txt", "http://h.example", "http://h.example/c.txt"},
    };
    for (const Case& c : cases) {
        LByteBuffer url;
        ASSERT_TRUE(ResolveRedirectUrl(c.location, url, c.base)) << c.location;
        EXPECT_STREQ(url.Text(), c.expected) << c.location << " against " << c.base;
    }
    LByteBuffer url;
    EXPECT_FALSE(ResolveRedirectUrl("c.txt", url, "no-host"));
}

TEST(HttpUrl, FixedBufferDropsWhatDoesNotFit) {
    char storage[5];
    LFixedBuffer buffer = {storage, 0, sizeof(storage)};
    AppendToFixedBuffer(3, buffer, "abc");
    AppendToFixedBuffer(3, buffer, "def");
    EXPECT_EQ(buffer.length, 5u);
    EXPECT_EQ(std::string(storage, 5), "abcde");
    const char* cursor = "Content-Type: text/plain";
    char token[260];
    ReadNarrowTokenUntil(cursor, ":", token);
    EXPECT_STREQ(token, "Content-Type");
    EXPECT_EQ(*cursor, ':');
}
