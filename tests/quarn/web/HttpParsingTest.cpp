#include "quarn/web/HttpParsing.h"

#include "quarn/base/LString.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

TEST(HttpParsing, RequestLineSplitsMethodTargetAndVersion) {
    struct Case {
        const char* line;
        const char* method;
        const char* target;
        unsigned major, minor;
    };
    const Case cases[] = {
        {"GET /main?a=1 HTTP/1.1", "GET", "/main?a=1", 1, 1},
        {"POST  /logon   HTTP/1.0", "POST", "/logon", 1, 0},
        {"GET /x", "GET", "/x", 0, 0},
        {"HEAD / HTTP/2", "HEAD", "/", 2, 0},
        {"", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        HttpRequestLine line;
        SplitRequestLine(c.line, line);
        EXPECT_STREQ(line.method, c.method) << c.line;
        EXPECT_STREQ(line.target, c.target) << c.line;
        EXPECT_EQ(line.versionMajor, c.major) << c.line;
        EXPECT_EQ(line.versionMinor, c.minor) << c.line;
    }
    HttpRequestLine v11;
    SplitRequestLine("GET / HTTP/1.1", v11);
    EXPECT_TRUE(v11.IsVersionAtLeast(1, 1));
    HttpRequestLine v10;
    SplitRequestLine("GET / HTTP/1.0", v10);
    EXPECT_FALSE(v10.IsVersionAtLeast(1, 1));
}

TEST(HttpParsing, RequestLineKeepsAt259BytesOfTarget) {
    std::string line = "GET /" + std::string(600, 'a') + " HTTP/1.1";
    HttpRequestLine out;
    SplitRequestLine(line.c_str(), out);
    EXPECT_EQ(strlen(out.target), 259u);
    EXPECT_EQ(out.versionMinor, 1u);
}

TEST(HttpParsing, DecodeUrlPathTable) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"/a%2Fb", "/a/b"}, {"/a%2fb", "/a/b"},       {"/a+b", "/a b"},
        {"/ab%4", "/ab"},   {"/ab%", "/ab"},          {"/a%00b", "/ab"},
        {"/%zz", "/%zz"},   {"/%C3%A9", "/\xC3\xA9"}, {"", ""},
    };
    for (const Case& c : cases) {
        char out[260];
        DecodeUrlPath(c.in, out, sizeof out);
        EXPECT_STREQ(out, c.out) << c.in;
    }
    char small[4];
    EXPECT_EQ(DecodeUrlPath("/abcdef", small, sizeof small), 3u);
    EXPECT_STREQ(small, "/ab");
}

TEST(HttpParsing, WellFormedPathTable) {
    struct Case {
        const char* path;
        bool wellFormed;
    };
    const Case cases[] = {
        {"/s.css", true}, {"/a%2Fb", true}, {"/%C3%a9", true},  {"/a+b", true},
        {"", true},       {"/%00", false},  {"/s.css%", false}, {"/s.css%4", false},
        {"/%zz", false},  {"/%4g", false},  {"/a%%41", false},  {"/x%0", false},
        {"/%01ok", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWellFormedUrlPath(c.path), c.wellFormed) << c.path;
}

TEST(HttpParsing, FramingHeaderTable) {
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
        const wchar_t* earlier; // the Content-Length stored so far, or null
        FramingVerdict verdict;
        const wchar_t* storedAs;
    };
    const Case cases[] = {
        {L"Content-Length", L"12", nullptr, FramingVerdict::Keep, L"Content-Length"},
        {L"content-length", L"12", nullptr, FramingVerdict::Keep, L"Content-Length"},
        {L"CONTENT-LENGTH", L"0", nullptr, FramingVerdict::Keep, L"Content-Length"},
        {L"Content-Length", L"12 ", nullptr, FramingVerdict::Keep, L"Content-Length"},
        {L"Content-Length", L"12", L"12", FramingVerdict::Keep, L"Content-Length"},
        {L"Content-Length", L"012", L"12", FramingVerdict::Keep, L"Content-Length"},
        {L"Content-Length", L"13", L"12", FramingVerdict::Refuse, nullptr},
        {L"content-length", L"0", L"5", FramingVerdict::Refuse, nullptr},
        {L"Content-Length", L"", nullptr, FramingVerdict::Refuse, nullptr},
        {L"Content-Length", L"-1", nullptr, FramingVerdict::Refuse, nullptr},
        {L"Content-Length", L"1,1", nullptr, FramingVerdict::Refuse, nullptr},
        {L"Content-Length", L"0x10", nullptr, FramingVerdict::Refuse, nullptr},
        {L"Transfer-Encoding", L"chunked", nullptr, FramingVerdict::Refuse, nullptr},
        {L"transfer-encoding", L"identity", nullptr, FramingVerdict::Refuse, nullptr},
        {L"Content-Type", L"text/plain", nullptr, FramingVerdict::Keep, L"Content-Type"},
        {L"Content-Lengths", L"x", nullptr, FramingVerdict::Keep, L"Content-Lengths"},
    };
    for (const Case& c : cases) {
        wchar_t name[260];
        wcscpy(name, c.name);
        EXPECT_EQ(CheckFramingHeader(name, c.value, c.earlier), c.verdict) << c.name << c.value;
        if (c.storedAs)
            EXPECT_STREQ(name, c.storedAs) << c.name;
    }
}

TEST(HttpParsing, HeaderLineSplitsAtTheFirstColon) {
    wchar_t name[260];
    LString value;
    ASSERT_TRUE(SplitHeaderLineUtf8("Host:   a:80", name, value));
    EXPECT_STREQ(name, L"Host");
    EXPECT_STREQ(value.Text(), L"a:80");
    ASSERT_TRUE(SplitHeaderLineUtf8("X-Empty:", name, value));
    EXPECT_STREQ(value.Text(), L"");
    EXPECT_FALSE(SplitHeaderLineUtf8("no colon here", name, value));
    std::string longName(400, 'n');
    ASSERT_TRUE(SplitHeaderLineUtf8((longName + ": v").c_str(), name, value));
    EXPECT_EQ(wcslen(name), 259u);
    // The value is decoded as UTF-8; a line that is not UTF-8 is dropped whole.
    ASSERT_TRUE(SplitHeaderLineUtf8("X-Note: caf\xC3\xA9", name, value));
    EXPECT_STREQ(value.Text(), L"caf\x00E9");
    EXPECT_FALSE(SplitHeaderLineUtf8("X-Note: caf\xC3", name, value));
    EXPECT_FALSE(SplitHeaderLineUtf8("X-N\xC3: v", name, value));
}

TEST(HttpParsing, ByteRangeTable) {
    struct Case {
        const wchar_t* range;
        int64_t size;
        ByteRangeResult result;
        int64_t first, last;
    };
    const Case cases[] = {
        {L"bytes=0-0", 100, ByteRangeResult::Partial, 0, 0},
        {L"bytes=5-3", 100, ByteRangeResult::Unsatisfiable, 5, 3},
        {L"bytes=10-", 100, ByteRangeResult::Partial, 10, 99},
        {L"bytes=-10", 4, ByteRangeResult::Partial, 0, 3},
        {L"bytes=-10", 100, ByteRangeResult::Partial, 90, 99},
        {L"bytes=50-5000", 100, ByteRangeResult::Partial, 50, 99},
        {L"bytes=100-200", 100, ByteRangeResult::Unsatisfiable, 100, 99},
        {L"bytes=-", 100, ByteRangeResult::Whole, 0, 99},
        {L"nonsense", 100, ByteRangeResult::Whole, 0, 99},
    };
    for (const Case& c : cases) {
        int64_t first = -1, last = -1;
        EXPECT_EQ(ParseByteRange(c.range, c.size, &first, &last), c.result) << c.range;
        if (c.result != ByteRangeResult::Whole) {
            EXPECT_EQ(first, c.first) << c.range;
            EXPECT_EQ(last, c.last) << c.range;
        }
    }
}

TEST(HttpParsing, EntityTagIsQuotedTimeAndSize) {
    char tag[48];
    MakeEntityTag(1712345678, 4321, tag);
    EXPECT_STREQ(tag, "\"23456784321\"");
}

TEST(HttpParsing, IfNoneMatchComparesEachEntryExactly) {
    const char* tag = "\"1234\"";
    EXPECT_TRUE(IfNoneMatchMatches(L"\"1234\"", tag));
    EXPECT_TRUE(IfNoneMatchMatches(L"\"x\", W/\"1234\"", tag));
    EXPECT_TRUE(IfNoneMatchMatches(L" * ", tag));
    // A tag that merely contains ours is another file's tag.
    EXPECT_FALSE(IfNoneMatchMatches(L"\"91234\"", tag));
    EXPECT_FALSE(IfNoneMatchMatches(L"\"12345\"", tag));
    EXPECT_FALSE(IfNoneMatchMatches(L"1234", tag));
    EXPECT_FALSE(IfNoneMatchMatches(L"", tag));
}

TEST(HttpParsing, HttpDateInGmt) {
    char text[40];
    FormatHttpDate(0, text);
    EXPECT_STREQ(text, "Thu, 01 Jan 2070 00:00:00 GMT"); // the year is "20" and two digits
    FormatHttpDate(1709210096, text);
    EXPECT_STREQ(text, "Thu, 29 Feb 2024 12:34:56 GMT");
    FormatHttpDate(1767225599, text);
    EXPECT_STREQ(text, "Wed, 31 Dec 2025 23:59:59 GMT");
}

TEST(HttpParsing, MimeTypeTable) {
    struct Case {
        const wchar_t* name;
        const char* type;
        bool cacheable, inlineShown;
    };
    const Case cases[] = {
        {L"s.css", "text/css", true, true},
        {L"A.JPG", "image/jpeg", true, true},
        {L"x\\y.html", "text/html", false, true},
        {L"favicon.ico", "image/x-icon", true, true},
        {L"r.pdf", "application/octet-stream", false, false},
        {L"dir.css\\noext", "application/octet-stream", false, false},
        {L"a.cssx", "application/octet-stream", false, false},
        // Under nosniff a browser runs only scripts sent as scripts.
        {L"ajax.js", "text/javascript", true, true},
        {L"TABLE.JS", "text/javascript", true, true},
        {L"a.jsx", "application/octet-stream", false, false},
    };
    for (const Case& c : cases) {
        const MimeType& mime = LookupMimeType(c.name);
        EXPECT_STREQ(mime.type, c.type) << c.name;
        EXPECT_EQ(mime.cacheable, c.cacheable) << c.name;
        EXPECT_EQ(mime.inlineShown, c.inlineShown) << c.name;
    }
}

TEST(HttpParsing, StaticPathRefusesTraversalStreamsAndDevices) {
    const wchar_t* good[] = {L"s.css", L"img/logo.png", L"console.css", L"com10.txt", L"a b.html"};
    const wchar_t* bad[] = {L"",          L"../x", L"a/../../x", L"a:b",     L"s.css::$DATA",
                            L"C:/x",      L"CON",  L"con.txt",   L"img/NUL", L"COM1",
                            L"lpt9.html", L"a\\b", L"a//b",      L"a/",      L"aux .css"};
    for (const wchar_t* path : good)
        EXPECT_TRUE(IsSafeStaticPath(path)) << path;
    for (const wchar_t* path : bad)
        EXPECT_FALSE(IsSafeStaticPath(path)) << path;
}

TEST(HttpParsing, MultipartBoundary) {
    wchar_t boundary[260];
    ASSERT_TRUE(ParseMultipartBoundary(L"multipart/form-data; boundary=----abc123", boundary));
    EXPECT_STREQ(boundary, L"----abc123");
    ASSERT_TRUE(ParseMultipartBoundary(L"multipart/form-data; boundary= \"q r\"", boundary));
    EXPECT_STREQ(boundary, L"q");
    ASSERT_TRUE(ParseMultipartBoundary(L"multipart/form-data; boundary=\"qr\"", boundary));
    EXPECT_STREQ(boundary, L"qr");
    EXPECT_FALSE(ParseMultipartBoundary(L"application/x-www-form-urlencoded", boundary));
    EXPECT_FALSE(ParseMultipartBoundary(L"multipart/form-data; boundary=", boundary));
}

TEST(HttpParsing, ContentDispositionNamesInAnyOrder) {
    struct Case {
        const wchar_t* value;
        const wchar_t* field;
        const wchar_t* file;
        bool hasFile;
    };
    const Case cases[] = {
        {L"form-data; name=\"note\"", L"note", L"", false},
        {L"form-data; name=\"f\"; filename=\"C:\\docs\\a.pdf\"", L"f", L"a.pdf", true},
        {L"form-data; filename=\"x/y/b.txt\"; name=\"g\"", L"g", L"b.txt", true},
        {L"form-data; name=\"up\"; filename=\"\"", L"up", L"", true},
        {L"form-data; NAME=plain", L"plain", L"", false},
        {L"form-data; name=\"a;b\"", L"a;b", L"", false},
    };
    for (const Case& c : cases) {
        wchar_t field[260], file[260];
        bool hasFile = false;
        ParseContentDisposition(c.value, field, file, &hasFile);
        EXPECT_STREQ(field, c.field) << c.value;
        EXPECT_STREQ(file, c.file) << c.value;
        EXPECT_EQ(hasFile, c.hasFile) << c.value;
    }
}

TEST(HttpParsing, Decimal64) {
    EXPECT_EQ(ParseDecimal64(L" 20000001"), 20000001);
    EXPECT_EQ(ParseDecimal64(L"abc"), 0);
    EXPECT_EQ(ParseDecimal64(nullptr), 0);
    EXPECT_EQ(ParseDecimal64(L"5000000000"), 5000000000LL);
}
