#include "quarn/csv/LCsvLineWriter.h"
#include "quarn/csv/LCsvTokenizer.h"
#include "quarn/csv/LTextFileReader.h"
#include "quarn/files/FileIO.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using Record = std::vector<std::wstring>;

std::string WriteLines(const std::vector<Record>& records) {
    std::string bytes;
    LCsvLineWriter writer;
    for (const Record& record : records) {
        writer.Clear();
        for (const std::wstring& field : record)
            writer.AppendField(field.c_str());
        bytes.append(reinterpret_cast<const char*>(writer.Line().Data()), writer.Line().Length());
        bytes += "\r\n";
    }
    return bytes;
}

Record Fields(const wchar_t* line) {
    Record fields;
    for (LCsvTokenizer t(line); !t.AtEnd(); t.Next())
        fields.push_back(t.Field());
    return fields;
}

class CsvFile : public testing::Test {
protected:
    void SetUp() override { m_path = m_folder.Join(L"data.csv"); }

    void Put(const std::string& bytes) { WriteFileBytes(m_path, bytes); }

    std::vector<Record> ReadAll() {
        std::vector<Record> records;
        LTextFileReader reader;
        EXPECT_TRUE(reader.Open(m_path.c_str()));
        for (bool more = reader.HasLine(); more; more = reader.ReadLine())
            records.push_back(Fields(reader.Line()));
        return records;
    }

    TestFolder m_folder;
    std::wstring m_path;
};

std::string Utf16LeWithMark(const std::string& utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    return bytes;
}

const std::vector<Record> kTricky = {
    {L"Name", L"Notes", L"City"},
    {L"a\"b", L"x, y", L"M\x00FCnchen \x20AC"},
    {L"two words", L"line 1\r\nline 2\r\n\r\nline 4", L"\xD83D\xDE00 emoji"},
    {L"", L"\"quoted\"", L"lone\nbreak"},
};

} // namespace

TEST(LCsvLineWriter, QuotesEveryFieldAndDoublesQuotes) {
    EXPECT_EQ(WriteLines({{L"a\"b", L"two words", L""}}), "\"a\"\"b\",\"two words\",\"\"\r\n");
    // Line breaks stay inside the quotes; tabs and other control characters become blanks.
    EXPECT_EQ(WriteLines({{L"x\r\ny", L"t\tu\x0001v"}}), "\"x\r\ny\",\"t u v\"\r\n");
    // A surrogate pair is one UTF-8 sequence.
    EXPECT_EQ(WriteLines({{L"\xD83D\xDE00\x00E9"}}), "\"\xF0\x9F\x98\x80\xC3\xA9\"\r\n");
}

TEST(LCsvLineWriter, WriteLineAppendsCrLfAndAnswersTheBytesWritten) {
    TestFolder folder;
    std::wstring path = folder.Join(L"out.csv");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LCsvLineWriter writer;
    writer.AppendField(L"a");
    writer.AppendField(L"b");
    EXPECT_EQ(writer.WriteLine(file), 9u);
    CloseHandle(file);
    EXPECT_EQ(ReadFileBytes(path), "\"a\",\"b\"\r\n");
}

TEST(LCsvTokenizer, SplitsFields) {
    struct Case {
        const wchar_t* line;
        Record fields;
    } cases[] = {
        {L"\"say \"\"hi\"\"\" ,  plain  ,x", {L"say \"hi\"", L"plain", L"x"}},
        {L"a,b,", {L"a", L"b"}},      // no empty last field
        {L"a,,b", {L"a", L"", L"b"}}, // two commas: an empty field
        {L"  \t lead", {L"lead"}},
        {L"", {}},
        {L"\"multi\r\n\r\nline\",z", {L"multi\r\n\r\nline", L"z"}},
        {L"\"unterminated, still", {L"unterminated, still"}},
        {L"\"q\"junk,next", {L"q", L"next"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fields(c.line), c.fields) << testing::PrintToString(std::wstring(c.line));
}

TEST_F(CsvFile, RoundTripThroughUtf8) {
    Put(WriteLines(kTricky));
    EXPECT_EQ(ReadAll(), kTricky);
}

TEST_F(CsvFile, RoundTripThroughUtf8WithMark) {
    Put("\xEF\xBB\xBF" + WriteLines(kTricky));
    EXPECT_EQ(ReadAll(), kTricky);
}

TEST_F(CsvFile, RoundTripThroughUtf16WithMarkAndTheCopyIsDeleted) {
    Put(Utf16LeWithMark(WriteLines(kTricky)));
    LTextFileReader reader;
    ASSERT_TRUE(reader.Open(m_path.c_str()));
    std::wstring copy = reader.TempCopyPath();
    EXPECT_FALSE(copy.empty());
    EXPECT_TRUE(FileExists(copy.c_str()));
    std::vector<Record> records;
    for (bool more = reader.HasLine(); more; more = reader.ReadLine())
        records.push_back(Fields(reader.Line()));
    EXPECT_EQ(records, kTricky);
    reader.Close();
    EXPECT_FALSE(FileExists(copy.c_str()));
}

TEST_F(CsvFile, Utf16SurrogatePairsAcrossTheConversionBlocksStayWhole) {
    // 1,023 characters put the high half of the emoji as the last unit of the first block.
    std::wstring field(1022, L'a');
    field += L"\xD83D\xDE00";
    std::vector<Record> records = {{field}};
    std::string utf8 = WriteLines(records);
    Put(Utf16LeWithMark(utf8));
    EXPECT_EQ(ReadAll(), records);
}

TEST_F(CsvFile, EmptyLinesAreSkippedAndLongRecordsAreNotCut) {
    std::wstring longField(20000, L'x');
    Put("\r\n\r\n\"a\",\"b\"\n\n\r" + WriteLines({{longField, L"end"}}) + "\r\n");
    std::vector<Record> expected = {{L"a", L"b"}, {longField, L"end"}};
    EXPECT_EQ(ReadAll(), expected);
}

TEST_F(CsvFile, LoneCrAndLfEndRecordsOutsideQuotes) {
    Put("a\rb\nc\r\nd");
    std::vector<Record> expected = {{L"a"}, {L"b"}, {L"c"}, {L"d"}};
    EXPECT_EQ(ReadAll(), expected);
}

TEST_F(CsvFile, InvalidUtf8IsReadAsReplacementCharacters) {
    Put("\"M\xFCller\",x\r\n");
    std::vector<Record> expected = {{L"M\xFFFDller", L"x"}};
    EXPECT_EQ(ReadAll(), expected);
}

TEST_F(CsvFile, MissingFileDoesNotOpen) {
    LTextFileReader reader;
    EXPECT_FALSE(reader.Open(m_path.c_str()));
    EXPECT_FALSE(reader.HasLine());
    EXPECT_FALSE(reader.ReadLine());
}

TEST_F(CsvFile, EmptyFileOpensWithoutALine) {
    Put("");
    LTextFileReader reader;
    EXPECT_TRUE(reader.Open(m_path.c_str()));
    EXPECT_FALSE(reader.HasLine());
}
