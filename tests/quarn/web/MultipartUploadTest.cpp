// Multipart uploads through a page of the test's own that reads the body the way the record
// pages do.

#include "quarn/web/MultipartUpload.h"
#include "quarn/base/TextConvert.h"
#include "quarn/web/UploadProgressTable.h"
#include "quarn/web/WebRequest.h"
#include "tests/support/web/RawHttpClient.h"
#include "tests/support/web/TestWebServer.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <string>
#include <thread>

namespace {

char PatternByte(size_t i) {
    return static_cast<char>(i % 251);
}

// Answers what the upload produced: the result, each file (field, name, size and whether its
// bytes follow the pattern), the text field "note" and the progress record.
void UploadPage(WebRequest& request) {
    UploadedFile* files = nullptr;
    bool tooLarge = false;
    bool ok = ReadMultipartUpload(request, &files, &tooLarge);
    if (tooLarge) {
        request.Send("HTTP/1.1 500 Content Length Too Long\r\nConnection: close\r\n\r\n");
        return;
    }
    std::string report = "ok=" + std::to_string(ok);
    for (UploadedFile* f = files; f; f = f->next) {
        std::string bytes = ReadFileBytes(f->tempPath);
        bool pattern = true;
        for (size_t i = 0; i < bytes.size() && pattern; ++i)
            pattern = bytes[i] == PatternByte(i);
        char line[700];
        snprintf(line, sizeof line, ";file=%ls|%ls|%zu|%d|%ls", f->fieldName, f->fileName,
                 bytes.size(), pattern, wcsrchr(f->tempPath, L'\\') + 1);
        report += line;
    }
    FreeUploadedFiles(files);
    int64_t read = 0, total = 0;
    GetUploadProgress(request.parameters.GetInt(L"uBrowserID", 0), &read, &total);
    char note[200];
    WideToUtf8(note, sizeof note, request.parameters.Get(L"note"));
    char tail[300];
    snprintf(tail, sizeof tail, ";note=%s;progress=%lld/%lld", note, static_cast<long long>(read),
             static_cast<long long>(total));
    report += tail;
    request.PrintfA("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n%s", report.c_str());
}

const std::string kBoundary = "----corvaneBoundary42";

std::string PartHead(const std::string& disposition) {
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; " + disposition +
           "\r\nContent-Type: application/octet-stream\r\n\r\n";
}

std::string Closing() {
    return "\r\n--" + kBoundary + "--\r\n";
}

std::string UploadHead(int browserId, int64_t length) {
    return "POST /upload?uBrowserID=" + std::to_string(browserId) +
           " HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" + kBoundary +
           "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

class MultipartUpload : public ::testing::Test {
protected:
    void SetUp() override {
        pages.pages[L"upload"] = UploadPage;
        pages.rawPost[L"upload"] = true;
        SetWebPageTable(&pages);
        ASSERT_TRUE(client.Connect(server.Port()));
    }
    void TearDown() override { SetWebPageTable(nullptr); }

    std::string Upload(int browserId, const std::string& body) {
        client.Send(UploadHead(browserId, static_cast<int64_t>(body.size())) + body);
        return client.Read(30000).body;
    }

    TestPageTable pages;
    RunningWebServer server;
    RawHttpClient client;
};

} // namespace

TEST_F(MultipartUpload, FileAndTextPartsArriveWhole) {
    std::string file;
    for (size_t i = 0; i < 20000; ++i)
        file += PatternByte(i);
    std::string body = PartHead("name=\"note\"") + "caf\xC3\xA9 au lait" + "\r\n" +
                       PartHead("name=\"doc\"; filename=\"C:\\Users\\me\\report.pdf\"") + file +
                       "\r\n" + PartHead("name=\"empty\"; filename=\"e.txt\"") + Closing();
    std::string report = Upload(11, body);
    EXPECT_NE(report.find("ok=1;file=doc|report.pdf|20000|1|upl"), std::string::npos) << report;
    EXPECT_NE(report.find(".pdf;file=empty|e.txt|0|1|upl"), std::string::npos) << report;
    EXPECT_NE(report.find("note=caf\xC3\xA9 au lait"), std::string::npos) << report;
    // The content bytes as they were flushed, then the total once the body has ended.
    EXPECT_NE(report.find("progress=" + std::to_string(20000 + 13 + body.size()) + "/" +
                          std::to_string(body.size())),
              std::string::npos)
        << report;
}

TEST_F(MultipartUpload, ContentThatLooksLikeTheBoundaryStaysContent) {
    // Dashes and line feeds stop each small read; near-misses of the delimiter are data.
    std::string file = "--" + kBoundary.substr(0, 10) + "\r\n--\n-\r\n--" + kBoundary + "X\r\n";
    std::string body = PartHead("name=\"f\"; filename=\"n.txt\"") + file + Closing();
    client.Send(UploadHead(12, static_cast<int64_t>(body.size())) + body);
    std::string report = client.Read(30000).body;
    EXPECT_NE(report.find("ok=1;file=f|n.txt|" + std::to_string(file.size())), std::string::npos)
        << report;
}

TEST_F(MultipartUpload, ClosingDelimiterFirstMeansNoParts) {
    std::string report = Upload(13, "--" + kBoundary + "--\r\n");
    EXPECT_NE(report.find("ok=0;note="), std::string::npos) << report;
}

TEST_F(MultipartUpload, BodyIsNeverReadPastContentLength) {
    std::string file(5000, 'x');
    std::string body = PartHead("name=\"f\"; filename=\"cut.bin\"") + file + Closing();
    // The length ends in the middle of the file: the reader stops there instead of taking the
    // rest (which then arrives as the next "request").
    client.Send(UploadHead(14, 1000) + body);
    RawHttpResponse r = client.Read(30000);
    EXPECT_NE(r.body.find("ok=0;"), std::string::npos) << r.body;
    EXPECT_EQ(r.body.find("file="), std::string::npos) << r.body;
}

TEST_F(MultipartUpload, MoreThan20000000BytesAreRefusedUnread) {
    client.Send(UploadHead(15, 20000001));
    RawHttpResponse r = client.Read(10000);
    EXPECT_EQ(r.head, "HTTP/1.1 500 Content Length Too Long\r\nConnection: close\r\n");
}

TEST_F(MultipartUpload, A19000000ByteUploadKeepsMemoryFlat) {
    const size_t size = 19000000 - 400;
    std::string head = PartHead("name=\"big\"; filename=\"big.bin\"");
    std::string tail = Closing();
    int64_t length = static_cast<int64_t>(head.size() + size + tail.size());
    PROCESS_MEMORY_COUNTERS before = {};
    GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before);
    ASSERT_TRUE(client.Send(UploadHead(16, length) + head));
    // The file streams from here in blocks, so the test itself holds no copy of it.
    std::string block(65536, 0);
    for (size_t done = 0; done < size;) {
        size_t n = std::min(block.size(), size - done);
        for (size_t i = 0; i < n; ++i)
            block[i] = PatternByte(done + i);
        ASSERT_TRUE(client.Send(block.substr(0, n)));
        done += n;
    }
    client.Send(tail);
    std::string report = client.Read(60000).body;
    PROCESS_MEMORY_COUNTERS after = {};
    GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after);
    EXPECT_NE(report.find("ok=1;file=big|big.bin|" + std::to_string(size) + "|1|"),
              std::string::npos)
        << report.substr(0, 200);
    // The page itself reads the finished file back into memory once (to check it); the upload
    // must add nothing of its own on top.
    EXPECT_LT(after.PeakPagefileUsage - before.PeakPagefileUsage, size + 8 * 1024 * 1024);
}

TEST(UploadProgress, EachBrowserIdKeepsItsOwnRecord) {
    std::thread a([] {
        for (int i = 0; i < 1000; ++i)
            AddUploadProgress(1, 5000, 901);
    });
    std::thread b([] {
        for (int i = 0; i < 1000; ++i)
            AddUploadProgress(2, 7000, 902);
    });
    a.join();
    b.join();
    int64_t read = 0, total = 0;
    ASSERT_TRUE(GetUploadProgress(901, &read, &total));
    EXPECT_EQ(read, 1000);
    EXPECT_EQ(total, 5000);
    ASSERT_TRUE(GetUploadProgress(902, &read, &total));
    EXPECT_EQ(read, 2000);
    EXPECT_EQ(total, 7000);
    EXPECT_FALSE(GetUploadProgress(903, &read, &total));
    EXPECT_EQ(read, 0);
}
