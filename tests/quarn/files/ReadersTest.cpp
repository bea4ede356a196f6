#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LBufferedReader.h"
#include "quarn/files/LFileSystem.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadAllLines(const std::wstring& path) {
    LFileHandle file(OpenFileForReading(path.c_str(), 1000));
    std::vector<std::string> lines;
    LByteBuffer line;
    while (ReadLineToBuffer(file.Get(), line))
        lines.push_back(line.Text());
    return lines;
}

std::vector<std::string> ReadAllBufferedLines(const std::wstring& path) {
    LBufferedReader reader;
    EXPECT_TRUE(reader.Open(path.c_str(), 1000));
    std::vector<std::string> lines;
    static char line[LBufferedReader::kBufferSize];
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(LineReaders, BreaksOfEitherKindAndTheirPairsCountOnce) {
    TestFolder folder;
    const std::pair<std::string, Lines> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"last line without break", {"last line without break"}},
        {"", {}},
    };
    for (const auto& [bytes, expected] : cases) {
        std::wstring path = folder.Join(L"lines.txt");
        WriteFileBytes(path, bytes);
        EXPECT_EQ(ReadAllLines(path), expected) << bytes;
    }
}

TEST(LineReaders, FixedAndWideLinesKeepAtMost1039Bytes) {
    TestFolder folder;
    std::wstring path = folder.Join(L"long.txt");
    WriteFileBytes(path, std::string(2000, 'x') + "\r\n" + "caf\xC3\xA9\n");
    LFileHandle file(OpenFileForReading(path.c_str(), 1000));
    char fixed[kFixedLineSize];
    ASSERT_TRUE(ReadLineFixed(file.Get(), fixed));
    EXPECT_EQ(std::string(fixed), std::string(1039, 'x'));
    wchar_t wide[260];
    ASSERT_TRUE(ReadLineWide(file.Get(), wide));
    EXPECT_STREQ(wide, L"caf\u00e9");
    EXPECT_FALSE(ReadLineWide(file.Get(), wide));
}

TEST(BufferedReader, LinesAcrossTheBufferBoundaryAndCrLfAsOneBreak) {
    TestFolder folder;
    std::wstring path = folder.Join(L"big.txt");
    std::string bytes;
    Lines expected;
    for (int i = 0; i < 2000; ++i) {
        std::string line = "line " + std::to_string(i) + std::string(i % 17, '-');
        expected.push_back(line);
        bytes += line + (i % 2 ? "\r\n" : "\n");
    }
    WriteFileBytes(path, bytes);
    EXPECT_EQ(ReadAllBufferedLines(path), expected);
}

TEST(BufferedReader, ReadTellAndSeek) {
    TestFolder folder;
    std::wstring path = folder.Join(L"data.bin");
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += static_cast<char>('a' + i % 26);
    WriteFileBytes(path, bytes);

    LBufferedReader reader;
    ASSERT_TRUE(reader.Open(path.c_str(), 1000));
    char small[10];
    EXPECT_EQ(reader.Read(small, 10), 10u);
    EXPECT_EQ(std::string(small, 10), bytes.substr(0, 10));
    EXPECT_EQ(reader.Tell(), 10);
    // A large request is served from the buffer first, then straight from the file.
    std::string large(12000, 0);
    EXPECT_EQ(reader.Read(large.data(), large.size()), large.size());
    EXPECT_EQ(large, bytes.substr(10, 12000));
    EXPECT_EQ(reader.Tell(), 12010);
    ASSERT_TRUE(reader.Seek(19990));
    EXPECT_EQ(reader.Read(small, 10), 10u);
    EXPECT_EQ(std::string(small, 10), bytes.substr(19990, 10));
    EXPECT_EQ(reader.Read(small, 10), 0u);
}

TEST(FileIO, WideTextFileDropsAnOddLastByte) {
    TestFolder folder;
    std::wstring path = folder.Join(L"wide.txt");
    WriteFileBytes(path, std::string("h\0i\0!", 5));
    LString text;
    ASSERT_TRUE(ReadWideTextFile(path.c_str(), text));
    EXPECT_STREQ(text.Text(), L"hi");
    EXPECT_FALSE(ReadWideTextFile(folder.Join(L"missing.txt").c_str(), text));
}

TEST(FileIO, WritersPutExactlyTheirBytes) {
    TestFolder folder;
    std::wstring path = folder.Join(L"out.txt");
    LFileHandle file(CreateFileReadWrite(path.c_str()));
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(WriteTextToFile(file.Get(), "plain "));
    EXPECT_TRUE(WriteWideAsUtf8ToFile(file.Get(), L"caf\u00e9 \U0001F600 "));
    EXPECT_TRUE(WriteFormattedToFile(file.Get(), "%d|%s|%H", 42, "x", "a&b"));
    EXPECT_EQ(GetFilePosition(file.Get()), 29);
    EXPECT_TRUE(StepBackOneByte(file.Get()));
    EXPECT_EQ(GetFileSize64(file.Get()), 29);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), "plain caf\xC3\xA9 \xF0\x9F\x98\x80 42|x|a&amp;b");
    EXPECT_EQ(GetFileSizeByPath(path.c_str()), 29);
    EXPECT_EQ(GetFileSizeByPath(folder.Join(L"missing").c_str()), 0);
}

TEST(FileIO, FileTimesRoundTripThroughLocalTime) {
    SYSTEMTIME now;
    GetSystemTime(&now);
    now.wMilliseconds = 0;
    FILETIME fileTime;
    SystemTimeToFileTime(&now, &fileTime);
    time_t t = FileTimeToTime(fileTime);
    EXPECT_LE(llabs(static_cast<long long>(t - time(nullptr))), 5);
    FILETIME back = TimeToFileTime(t);
    EXPECT_EQ(CompareFileTime(&back, &fileTime), 0);
}
