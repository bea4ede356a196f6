// The HTTP server end to end on loopback: a raw socket sends exactly the bytes a case needs
// and reads exactly what comes back.

#include "quarn/web/HttpParsing.h"
#include "quarn/web/StaticFile.h"
#include "quarn/web/WebRequest.h"
#include "tests/support/web/RawHttpClient.h"
#include "tests/support/web/TestWebServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void EchoPage(WebRequest& request) {
    request.PrintfA("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    request.Printf(L"a=%s;len=%d;cookie=%s;page=%s", request.parameters.Get(L"a"),
                   static_cast<int>(wcslen(request.parameters.Get(L"big"))),
                   request.cookies.Get(L"corvane_sess"), request.pageName);
}

void RedirectPage(WebRequest& request) {
    request.Redirect(L"/main?x=1\r\nSet-Cookie: evil=1");
}

std::wstring g_downloadPath;

void DownloadPage(WebRequest& request) {
    ServeDownload(request, g_downloadPath.c_str());
}

class HelpAddress : public LHelpPageAddress {
public:
    bool BuildHelpPageUrl(const wchar_t* topic, wchar_t* out, size_t capacity) override {
        swprintf(out, capacity, L"http://help.invalid/help/en/corvane/win/%s.html", topic);
        return true;
    }
};

class HttpServer : public ::testing::Test {
protected:
    void SetUp() override {
        pages.pages[L"echo"] = EchoPage;
        pages.pages[L"redirect"] = RedirectPage;
        pages.pages[L"rawredirect"] = RedirectPage;
        pages.rawPost[L"rawredirect"] = true;
        pages.pages[L"download"] = DownloadPage;
        SetWebPageTable(&pages);
        SetHelpPageAddress(&help);
        server.PutFile(L"s.css", "body{}");
        server.PutFile(L"four.txt", "abcd");
        server.PutFile(L"r.pdf", "%PDF-1.4 test");
        ASSERT_TRUE(client.Connect(server.Port()));
    }
    void TearDown() override {
        client.Close();
        SetWebPageTable(nullptr);
        SetHelpPageAddress(nullptr);
    }

    RawHttpResponse Ask(const std::string& request) {
        EXPECT_TRUE(client.Send(request));
        return client.Read();
    }

    TestPageTable pages;
    HelpAddress help;
    RunningWebServer server;
    RawHttpClient client;
};

} // namespace

TEST_F(HttpServer, HeadAnswers501AndCloses) {
    RawHttpResponse r = Ask("HEAD /s.css HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(
        r.head,
        "HTTP/1.1 501 Not Implemented\r\nConnection: close\r\nX-Content-Type-Options: nosniff\r\n");
    EXPECT_TRUE(r.closed || client.WaitClosed(2000));
}

TEST_F(HttpServer, TraversalAndPathsWithoutSlashAnswer404AndClose) {
    for (const char* target : {"/../x", "x", "/a/%2e%2e/b", "/CON", "/s.css::$DATA", "/C:/x"}) {
        RawHttpClient c;
        ASSERT_TRUE(c.Connect(server.Port()));
        c.Send(GetRequest(target));
        RawHttpResponse r = c.Read();
        EXPECT_EQ(
            r.head,
            "HTTP/1.1 404 Not Found\r\nConnection: close\r\nX-Content-Type-Options: nosniff\r\n")
            << target;
        EXPECT_TRUE(r.closed || c.WaitClosed(2000)) << target;
    }
}

TEST_F(HttpServer, MissingFileAnswers404AndKeepsTheConnection) {
    RawHttpResponse r = Ask(GetRequest("/nothing.css"));
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.Header("Content-Length"), "0");
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(Ask(GetRequest("/s.css")).body, "body{}");
}

TEST_F(HttpServer, Http11KeepsTheConnectionAnd10ClosesIt) {
    RawHttpResponse first = Ask(GetRequest("/s.css"));
    EXPECT_EQ(first.status, 200);
    EXPECT_FALSE(first.closed);
    RawHttpResponse second = Ask(GetRequest("/four.txt"));
    EXPECT_EQ(second.body, "abcd");

    RawHttpClient old;
    ASSERT_TRUE(old.Connect(server.Port()));
    old.Send(GetRequest("/s.css", "", "HTTP/1.0"));
    EXPECT_EQ(old.Read().body, "body{}");
    EXPECT_TRUE(old.WaitClosed(3000));

    RawHttpClient closing;
    ASSERT_TRUE(closing.Connect(server.Port()));
    closing.Send(GetRequest("/s.css", "Connection: Close\r\n"));
    EXPECT_EQ(closing.Read().status, 200);
    EXPECT_TRUE(closing.WaitClosed(3000));
}

TEST_F(HttpServer, StaticFileHeadersFollowTheMimeTable) {
    RawHttpResponse css = Ask(GetRequest("/s.css"));
    EXPECT_EQ(css.Header("Content-Type"), "text/css");
    EXPECT_EQ(css.Header("Cache-Control"), "max-age=3600");
    EXPECT_EQ(css.Header("Content-Disposition"), "");
    EXPECT_EQ(css.Header("Accept-Ranges"), "bytes");
    EXPECT_EQ(css.Header("Content-Length"), "6");
    RawHttpResponse pdf = Ask(GetRequest("/r.pdf"));
    EXPECT_EQ(pdf.Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(pdf.Header("Cache-Control"), "max-age=0");
    EXPECT_EQ(pdf.Header("Content-Disposition"),
              "attachment; filename=\"r.pdf\"; filename*=UTF-8''r.pdf");
    EXPECT_EQ(pdf.body, "%PDF-1.4 test");
}

TEST_F(HttpServer, EntityTagAndLastModifiedAnswer304) {
    RawHttpResponse first = Ask(GetRequest("/s.css"));
    std::string tag = first.Header("ETag");
    ASSERT_EQ(tag.front(), '"');
    ASSERT_EQ(tag.back(), '"');
    RawHttpResponse byTag = Ask(GetRequest("/s.css", "If-None-Match: \"x\", " + tag + "\r\n"));
    EXPECT_EQ(byTag.head, "HTTP/1.1 304 Not Modified\r\nX-Content-Type-Options: nosniff\r\n");
    RawHttpResponse byDate =
        Ask(GetRequest("/s.css", "If-Modified-Since: " + first.Header("Last-Modified") + "\r\n"));
    EXPECT_EQ(byDate.status, 304);
    // Another file's tag that merely contains this one is no match.
    RawHttpResponse other =
        Ask(GetRequest("/s.css", "If-None-Match: \"9" + tag.substr(1) + "\r\n"));
    EXPECT_EQ(other.status, 200);
}

TEST_F(HttpServer, RangesAnswer206Or416) {
    RawHttpResponse one = Ask(GetRequest("/four.txt", "Range: bytes=0-0\r\n"));
    EXPECT_EQ(one.status, 206);
    EXPECT_EQ(one.body, "a");
    EXPECT_EQ(one.Header("Content-Range"), "bytes 0-0/4");
    RawHttpResponse reversed = Ask(GetRequest("/four.txt", "Range: bytes=5-3\r\n"));
    // With a length of 0, so a kept connection does not wait for a body.
    EXPECT_EQ(reversed.head,
              "HTTP/1.1 416 Requested Range Not Satisfiable\r\nX-Content-Type-Options: "
              "nosniff\r\nContent-Length: 0\r\n");
    EXPECT_FALSE(reversed.closed);
    RawHttpResponse suffix = Ask(GetRequest("/four.txt", "Range: bytes=-10\r\n"));
    EXPECT_EQ(suffix.status, 206);
    EXPECT_EQ(suffix.body, "abcd");
    EXPECT_EQ(suffix.Header("Content-Range"), "bytes 0-3/4");
}

TEST_F(HttpServer, LargeFileArrivesWhole) {
    std::string big;
    for (int i = 0; i < 100000; ++i)
        big += static_cast<char>('a' + i % 26);
    server.PutFile(L"big.html", big);
    RawHttpResponse r = Ask(GetRequest("/big.html"));
    EXPECT_EQ(r.Header("Content-Type"), "text/html");
    EXPECT_EQ(r.body, big);
}

TEST_F(HttpServer, HelpPathsRedirectToTheTopicAndKeepTheConnection) {
    RawHttpResponse r = Ask(GetRequest("/help/a/b.html"));
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.Header("Location"), "http://help.invalid/help/en/corvane/win/b.html");
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(Ask(GetRequest("/s.css")).status, 200);
}

TEST_F(HttpServer, RedirectDropsLineBreaksFromTheAddress) {
    RawHttpResponse r = Ask(GetRequest("/redirect"));
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.Header("Location"), "/main?x=1Set-Cookie: evil=1");
    EXPECT_EQ(r.Header("Set-Cookie"), "");
}

TEST_F(HttpServer, PagesGetQueryFormAndCookies) {
    std::string body = "a=posted&big=" + std::string(1000, 'z');
    RawHttpResponse r =
        Ask("POST /echo?a=query HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nCookie: x=1; corvane_sess=ab%20cd\r\n\r\n" + body);
    // The form body's pair follows the query's; Get finds the first of equal keys.
    EXPECT_NE(r.body.find("len=1000;cookie=ab cd;page=echo"), std::string::npos) << r.body;
    EXPECT_TRUE(r.closed || client.WaitClosed(2000));
}

TEST_F(HttpServer, PostOfExactly3000000BytesIsReadAnd3000001Refused) {
    std::string body = "big=" + std::string(3000000 - 4, 'q');
    RawHttpResponse ok = Ask("POST /echo HTTP/1.1\r\nContent-Length: 3000000\r\n\r\n" + body);
    EXPECT_NE(ok.body.find("len=2999996"), std::string::npos) << ok.head;

    RawHttpClient over;
    ASSERT_TRUE(over.Connect(server.Port()));
    over.Send("POST /echo HTTP/1.1\r\nContent-Length: 3000001\r\n\r\n");
    RawHttpResponse refused = over.Read();
    EXPECT_EQ(refused.head, "HTTP/1.1 500 Content Length Too Long\r\nConnection: "
                            "close\r\nX-Content-Type-Options: nosniff\r\n");
    EXPECT_TRUE(refused.closed || over.WaitClosed(2000));
}

TEST_F(HttpServer, OverLongLinesAndTooManyHeadersAreRefused) {
    RawHttpClient longLine;
    ASSERT_TRUE(longLine.Connect(server.Port()));
    longLine.Send("GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n");
    EXPECT_EQ(longLine.Read().status, 400);
    EXPECT_TRUE(longLine.WaitClosed(2000));

    RawHttpClient longHeader;
    ASSERT_TRUE(longHeader.Connect(server.Port()));
    longHeader.Send(GetRequest("/s.css", "X-Big: " + std::string(8200, 'b') + "\r\n"));
    EXPECT_EQ(longHeader.Read().status, 400);

    std::string many;
    for (int i = 0; i < 101; ++i)
        many += "X-" + std::to_string(i) + ": v\r\n";
    RawHttpClient manyHeaders;
    ASSERT_TRUE(manyHeaders.Connect(server.Port()));
    manyHeaders.Send(GetRequest("/s.css", many));
    EXPECT_EQ(manyHeaders.Read().status, 400);

    // 100 header lines (Host and 99 more) are still fine.
    std::string hundred;
    for (int i = 0; i < 99; ++i)
        hundred += "X-" + std::to_string(i) + ": v\r\n";
    EXPECT_EQ(Ask(GetRequest("/s.css", hundred)).status, 200);
}

TEST_F(HttpServer, OneDeadlineCoversTheWholeHeaderBlock) {
    client.Send("GET /s.css HTTP/1.1\r\n");
    ULONGLONG started = GetTickCount64();
    bool closed = false;
    // A header line every second would keep per-line time-outs happy for ever.
    for (int i = 0; i < 40 && !closed; ++i) {
        if (!client.Send("X-Slow: " + std::to_string(i) + "\r\n"))
            closed = true;
        else
            closed = client.WaitClosed(1000);
    }
    ULONGLONG took = GetTickCount64() - started;
    EXPECT_TRUE(closed);
    EXPECT_GE(took, kHttpHeaderDeadlineMs - 1000);
    EXPECT_LT(took, kHttpHeaderDeadlineMs + 8000);
}

// Each of these once reached the server as bytes a proxy in front would frame differently
// (the last length won, a chunked body was ignored and parsed as the next request).
TEST_F(HttpServer, BodiesThatCouldBeFramedTwoWaysAnswer400AndClose) {
    const char* requests[] = {
        "POST /echo HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 30\r\n\r\na=1",
        "POST /echo HTTP/1.1\r\ncontent-length: 3\r\nContent-Length: 0\r\n\r\na=1",
        "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\na=1\r\n0\r\n\r\n",
        "GET /s.css HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
        "GET /s.css HTTP/1.1\r\nContent-Length: 2, 2\r\n\r\nab",
    };
    for (const char* request : requests) {
        RawHttpClient c;
        ASSERT_TRUE(c.Connect(server.Port()));
        c.Send(request);
        RawHttpResponse r = c.Read();
        EXPECT_EQ(r.status, 400) << request;
        EXPECT_TRUE(r.closed || c.WaitClosed(2000)) << request;
    }
    // The same length twice frames the body one way only.
    RawHttpResponse same =
        Ask("POST /echo HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\na=1");
    EXPECT_NE(same.body.find("a=1;"), std::string::npos) << same.body;
}

TEST_F(HttpServer, AGetBodyIsReadAndDroppedNeverTakenForTheNextRequest) {
    std::string hidden = GetRequest("/r.pdf");
    for (const char* name : {"Content-Length", "content-length"}) {
        RawHttpClient c;
        ASSERT_TRUE(c.Connect(server.Port()));
        c.Send("GET /s.css HTTP/1.1\r\n" + std::string(name) + ": " +
               std::to_string(hidden.size()) + "\r\n\r\n" + hidden);
        EXPECT_EQ(c.Read().body, "body{}") << name;
        c.Send(GetRequest("/four.txt"));
        EXPECT_EQ(c.Read().body, "abcd") << name;
    }
}

TEST_F(HttpServer, APageThatLeavesItsBodyUnreadEndsTheConnection) {
    std::string hidden = GetRequest("/r.pdf");
    RawHttpResponse r =
        Ask("POST /rawredirect HTTP/1.1\r\nContent-Length: " + std::to_string(hidden.size()) +
            "\r\n\r\n" + hidden);
    EXPECT_EQ(r.status, 302);
    EXPECT_TRUE(r.closed || client.WaitClosed(2000));
    // A body the server read keeps a redirect's connection as before.
    RawHttpClient posted;
    ASSERT_TRUE(posted.Connect(server.Port()));
    posted.Send("POST /redirect HTTP/1.1\r\nContent-Length: 3\r\n\r\na=1");
    RawHttpResponse kept = posted.Read();
    EXPECT_EQ(kept.status, 302);
    EXPECT_FALSE(kept.closed);
    posted.Send(GetRequest("/four.txt"));
    EXPECT_EQ(posted.Read().body, "abcd");
}

TEST_F(HttpServer, ADownloadIsNeverShownWhateverItsExtension) {
    server.PutFile(L"page.html", "<script>alert(1)</script>");
    g_downloadPath = server.Folder().Join(L"Web") + L"\\page.html";
    RawHttpResponse r = Ask(GetRequest("/download"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(r.Header("Content-Disposition"),
              "attachment; filename=\"page.html\"; filename*=UTF-8''page.html");
    EXPECT_EQ(r.Header("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(r.body, "<script>alert(1)</script>");
}

TEST_F(HttpServer, RequestsInOneSendAreAnsweredInOrder) {
    RawHttpResponse first = Ask(GetRequest("/s.css") + GetRequest("/four.txt") +
                                "POST /echo HTTP/1.1\r\nContent-Length: 3\r\n\r\na=7");
    EXPECT_EQ(first.body, "body{}");
    EXPECT_EQ(client.Read().body, "abcd");
    EXPECT_NE(client.Read().body.find("a=7;"), std::string::npos);
}

TEST_F(HttpServer, MalformedEscapesAndEncodedZeroBytesAnswer400AndClose) {
    for (const char* target : {"/%00", "/s.css%00", "/s.css%", "/s.css%4", "/%zz", "/s%2"}) {
        RawHttpClient c;
        ASSERT_TRUE(c.Connect(server.Port()));
        c.Send(GetRequest(target));
        RawHttpResponse r = c.Read();
        EXPECT_EQ(r.status, 400) << target;
        EXPECT_TRUE(r.closed || c.WaitClosed(2000)) << target;
    }
    EXPECT_EQ(Ask(GetRequest("/s%2ecss")).body, "body{}");
}

TEST_F(HttpServer, ConnectionCloseIsHonouredOnEveryAnswer) {
    for (const char* target : {"/s.css", "/nothing.css", "/redirect", "/help/a/b.html"}) {
        for (const char* how : {"close", "Close, TE"}) {
            RawHttpClient c;
            ASSERT_TRUE(c.Connect(server.Port()));
            c.Send(GetRequest(target, "Connection: " + std::string(how) + "\r\n"));
            RawHttpResponse r = c.Read();
            EXPECT_NE(r.status, 0) << target;
            EXPECT_TRUE(r.closed || c.WaitClosed(2000)) << target << " " << how;
        }
    }
    // A client older than HTTP/1.1 keeps no connection either.
    RawHttpClient old;
    ASSERT_TRUE(old.Connect(server.Port()));
    old.Send(GetRequest("/redirect", "", "HTTP/1.0"));
    EXPECT_EQ(old.Read().status, 302);
    EXPECT_TRUE(old.WaitClosed(2000));
}

TEST_F(HttpServer, EveryAnswerSaysNoSniff) {
    server.PutFile(L"ajax.js", "function f(){}");
    const std::string requests[] = {
        GetRequest("/s.css"),
        GetRequest("/ajax.js"),
        GetRequest("/r.pdf"),
        GetRequest("/four.txt", "Range: bytes=0-0\r\n"),
        GetRequest("/four.txt", "Range: bytes=9-\r\n"),
        GetRequest("/s.css", "If-None-Match: *\r\n"),
        GetRequest("/nothing.css"),
        GetRequest("/../x"),
        GetRequest("/%00"),
        GetRequest("/redirect"),
        GetRequest("/help/a/b.html"),
        "HEAD / HTTP/1.1\r\n\r\n",
        "POST /echo HTTP/1.1\r\nContent-Length: 3000001\r\n\r\n",
    };
    for (const std::string& request : requests) {
        RawHttpClient c;
        ASSERT_TRUE(c.Connect(server.Port()));
        c.Send(request);
        RawHttpResponse r = c.Read();
        EXPECT_NE(r.status, 0) << request;
        EXPECT_EQ(r.Header("X-Content-Type-Options"), "nosniff") << request;
    }
}

TEST_F(HttpServer, ScriptsAreServedInlineAsScripts) {
    server.PutFile(L"ajax.js", "function SimpleAjaxCall(){}");
    RawHttpResponse js = Ask(GetRequest("/ajax.js"));
    EXPECT_EQ(js.Header("Content-Type"), "text/javascript");
    EXPECT_EQ(js.Header("Content-Disposition"), "");
    EXPECT_EQ(js.body, "function SimpleAjaxCall(){}");
}

TEST_F(HttpServer, AChangedFileIsServedAnewWithinASecond) {
    EXPECT_EQ(Ask(GetRequest("/s.css")).body, "body{}");
    server.PutFile(L"s.css", "body{color:red}");
    Sleep(1100);
    RawHttpResponse changed = Ask(GetRequest("/s.css"));
    EXPECT_EQ(changed.body, "body{color:red}");
    // Same size, new contents: the write time tells.
    server.PutFile(L"s.css", "body{color:tan}");
    Sleep(1100);
    EXPECT_EQ(Ask(GetRequest("/s.css")).body, "body{color:tan}");
    DeleteFileW((server.Folder().Join(L"Web") + L"\\s.css").c_str());
    Sleep(1100);
    EXPECT_EQ(Ask(GetRequest("/s.css")).status, 404);
}

TEST(HttpServerLimits, ConnectionsAboveTheCapGet503) {
    WebServerOptions options;
    options.maxConnections = 2;
    RunningWebServer server(options);
    server.PutFile(L"s.css", "body{}");
    RawHttpClient idle[2];
    for (RawHttpClient& c : idle)
        ASSERT_TRUE(c.Connect(server.Port()));
    // The idle ones wait for their request lines; give the listener time to take them.
    for (int i = 0; i < 50 && server.Server().ConnectionCount() < 2; ++i)
        Sleep(20);
    EXPECT_EQ(server.Server().ConnectionCount(), 2u);
    RawHttpClient third;
    ASSERT_TRUE(third.Connect(server.Port()));
    third.Send(GetRequest("/s.css"));
    EXPECT_EQ(third.Read().status, 503);
    idle[0].Send(GetRequest("/s.css"));
    EXPECT_EQ(idle[0].Read().status, 200);
}

TEST(HttpCookies, CookieHeaderTable) {
    LStringMap cookies;
    ParseCookieHeader(L"a=1;  b=x%20y; =skip; c; d=last;d=again", cookies);
    EXPECT_STREQ(cookies.Get(L"a"), L"1");
    EXPECT_STREQ(cookies.Get(L"b"), L"x y");
    EXPECT_STREQ(cookies.Get(L"c"), L"");
    EXPECT_STREQ(cookies.Get(L"d"), L"again");
    EXPECT_FALSE(cookies.Has(L""));
    EXPECT_EQ(cookies.Count(), 4u);
}

TEST(HttpServerLimits, OnePeerCannotTakeTheSlotsOfOthers) {
    WebServerOptions options;
    options.maxConnectionsPerPeer = 3;
    RunningWebServer server(options);
    server.PutFile(L"s.css", "body{}");
    RawHttpClient idle[3];
    for (RawHttpClient& c : idle)
        ASSERT_TRUE(c.Connect(server.Port()));
    const uint32_t loopback = 0x7f000001;
    ASSERT_TRUE(
        WaitUntil(2000, [&] { return server.Server().PeerConnectionCount(loopback) == 3; }));
    RawHttpClient excess;
    ASSERT_TRUE(excess.Connect(server.Port()));
    RawHttpResponse busy = excess.Read(3000); // answered at once, before any request
    EXPECT_EQ(busy.status, 503);
    EXPECT_TRUE(busy.closed || excess.WaitClosed(2000));
    // Another address still gets in.
    RawHttpClient other;
    ASSERT_TRUE(other.Connect(server.Port(), "127.0.0.2"));
    other.Send(GetRequest("/s.css"));
    EXPECT_EQ(other.Read().status, 200);
    // A slot given back is a slot again.
    idle[0].Close();
    ASSERT_TRUE(
        WaitUntil(2000, [&] { return server.Server().PeerConnectionCount(loopback) == 2; }));
    RawHttpClient again;
    ASSERT_TRUE(again.Connect(server.Port()));
    again.Send(GetRequest("/s.css"));
    EXPECT_EQ(again.Read().status, 200);
}

// Refused peers that keep sending held the listener for 200 ms each while it drained them.
TEST(HttpServerLimits, RefusedPeersDoNotHoldTheListener) {
    WebServerOptions options;
    options.maxConnectionsPerPeer = 1;
    RunningWebServer server(options);
    server.PutFile(L"s.css", "body{}");
    RawHttpClient holder;
    ASSERT_TRUE(holder.Connect(server.Port()));
    ASSERT_TRUE(WaitUntil(2000, [&] { return server.Server().ConnectionCount() == 1; }));
    RawHttpClient refused[20];
    for (RawHttpClient& c : refused) {
        ASSERT_TRUE(c.Connect(server.Port()));
        c.Send(std::string(2000, 'x'));
    }
    ULONGLONG started = GetTickCount64();
    RawHttpClient other;
    ASSERT_TRUE(other.Connect(server.Port(), "127.0.0.2"));
    other.Send(GetRequest("/s.css"));
    EXPECT_EQ(other.Read().status, 200);
    // Twenty drains one after another take 4 s; handed off, none delays the listener.
    EXPECT_LT(GetTickCount64() - started, 2000u);
    for (RawHttpClient& c : refused)
        EXPECT_EQ(c.Read(3000).status, 503);
}
