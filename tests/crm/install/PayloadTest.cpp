// The payload's check and extraction in a test folder, and the build tool that makes it.

#include "InstallTestSupport.h"

#include "crm/install/InstallPayload.h"
#include "crm/install/PayloadExtraction.h"
#include "quarn/files/DataRoot.h"
#include "quarn/threads/LJobContext.h"
#include "support/LogCollector.h"
#include "support/TestFolder.h"
#include "support/UnixTool.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

// Rows of a small payload: two web files, the contact import library (row 10), one more web
// file; every other row is absent.
const std::map<size_t, std::string> kSmallRows = {
    {0, "@media print { body { color: black; } }\n"},
    {5, std::string("GIF89a\x01\x00\x01\x00\x80\xff\x00", 13)},
    {9, std::string(10000, '\xC3')},
    {27, "cal_minus"},
};

void PutLittleEndian(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string BuildPayload(const std::map<size_t, std::string>& rows) {
    std::string data, sizes;
    uint32_t sum = 0;
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        auto row = rows.find(i);
        std::string bytes = row == rows.end() ? "" : row->second;
        data += bytes;
        for (unsigned char c : bytes)
            sum += c;
        PutLittleEndian(sizes, static_cast<uint32_t>(bytes.size()));
    }
    PutLittleEndian(sizes, sum);
    return data + sizes;
}

std::string WithOneByteChanged(std::string payload) {
    payload[20] = static_cast<char>(payload[20] ^ 0x01);
    return payload;
}

// The data one byte short: the sizes claim more than the file holds.
std::string WithDataShortened(std::string payload) {
    payload.erase(3, 1);
    return payload;
}

struct Places {
    TestFolder root;
    std::wstring install = root.Join(L"Corvane");
    std::wstring data = root.Join(L"Data");
    Places() {
        CreateDirectoryW(install.c_str(), nullptr);
        CreateDirectoryW(data.c_str(), nullptr);
        SetDataRootFolder(data.c_str());
    }
    ~Places() { SetDataRootFolder(nullptr); }

    std::wstring Target(size_t row) const {
        InstallFileRow file = InstallFileAt(row);
        return file.subfolder ? data + L"\\" + file.subfolder + L"\\" + file.name
                              : install + L"\\" + file.name;
    }
    std::wstring WritePayload(const std::string& bytes) const {
        std::wstring path = root.Join(L"setup.instdata");
        WriteFileBytes(path, bytes);
        return path;
    }
};

// Names of every file below the folder that ends in ".part".
int CountPartFiles(const std::wstring& folder) {
    int count = 0;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            count += CountPartFiles(folder + L"\\" + name);
        else if (name.size() > 5 && name.compare(name.size() - 5, 5, L".part") == 0)
            ++count;
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return count;
}

std::wstring RunningExe() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::string SourceDir() {
    const char* source = getenv("CORVANE_SOURCE_DIR");
    return source ? source : ".";
}

} // namespace

TEST(PayloadTest, CheckAcceptsOnlyAPayloadWhoseLengthAndByteSumMatchItsTrailer) {
    std::string good = BuildPayload(kSmallRows);
    std::string extraByte = good;
    extraByte.insert(0, "x");
    std::string checksumChanged = good;
    checksumChanged.back() = static_cast<char>(checksumChanged.back() ^ 0x10);
    struct Case {
        const char* name;
        std::string bytes;
        PayloadCheck expected;
    } cases[] = {
        {"good", good, PayloadCheck::Good},
        {"one data byte changed", WithOneByteChanged(good), PayloadCheck::ChecksumMismatch},
        {"checksum changed", checksumChanged, PayloadCheck::ChecksumMismatch},
        {"shorter than its table", WithDataShortened(good), PayloadCheck::LengthMismatch},
        {"a byte more than its table", extraByte, PayloadCheck::LengthMismatch},
        {"shorter than the trailer", good.substr(0, 50), PayloadCheck::LengthMismatch},
        {"empty", "", PayloadCheck::LengthMismatch},
    };
    TestFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring path = folder.Join(L"payload");
        WriteFileBytes(path, c.bytes);
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        PayloadLayout layout;
        LPlainJobContext job;
        EXPECT_EQ(CheckPayload(file, &layout, job), c.expected);
        CloseHandle(file);
        if (c.expected == PayloadCheck::Good) {
            EXPECT_EQ(layout.sizes[9], 10000u);
            EXPECT_EQ(layout.sizes[1], 0u);
        }
    }
}

TEST(PayloadTest, ExtractionWritesTheProgramAndEveryRowWithASize) {
    Places places;
    RecordingReporter reporter;
    LPlainJobContext job;
    ASSERT_TRUE(ExtractPayload(places.WritePayload(BuildPayload(kSmallRows)).c_str(),
                               places.install.c_str(), job));
    EXPECT_TRUE(reporter.shown.empty());
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        auto row = kSmallRows.find(i);
        EXPECT_EQ(ReadFileBytes(places.Target(i)),
                  row == kSmallRows.end() ? "<missing>" : row->second)
            << i;
    }
    EXPECT_EQ(FileHashAndSize(places.install + L"\\corvane.exe"), FileHashAndSize(RunningExe()));
    EXPECT_EQ(CountPartFiles(places.root.Path()), 0);
}

TEST(PayloadTest, AFailedExtractionWritesNothingAndSaysWhy) {
    std::string good = BuildPayload(kSmallRows);
    struct Case {
        const char* name;
        std::string payload; // "<none>": no payload named
        bool holdTarget;     // another program holds the contact library open
        const wchar_t* shownText;
        InstallBoxKind kind;
    } cases[] = {
        {"one byte changed", WithOneByteChanged(good), false, L"Installation file corrupt.",
         InstallBoxKind::TaskModalBox},
        {"shorter than its table", WithDataShortened(good), false, L"Installation file corrupt.",
         InstallBoxKind::TaskModalBox},
        {"no payload named", "<none>", false, L"no install file was given",
         InstallBoxKind::ErrorBox},
        {"a target held open", good, true, L"is currently being used", InstallBoxKind::ErrorBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Places places;
        // The previous version's files stay as they were.
        std::wstring library = places.Target(9);
        WriteFileBytes(library, "previous version");
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.holdTarget)
            held = CreateFileW(library.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        RecordingReporter reporter;
        LogCollector log;
        LPlainJobContext job;
        std::wstring payload = c.payload == "<none>" ? L"" : places.WritePayload(c.payload);

        EXPECT_FALSE(ExtractPayload(payload.c_str(), places.install.c_str(), job));

        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        EXPECT_EQ(ReadFileBytes(library), "previous version");
        EXPECT_EQ(ReadFileBytes(places.install + L"\\corvane.exe"), "<missing>");
        EXPECT_EQ(ReadFileBytes(places.Target(0)), "<missing>");
        EXPECT_EQ(CountPartFiles(places.root.Path()), 0);
        ASSERT_EQ(reporter.shown.size(), 1u);
        EXPECT_NE(reporter.shown[0].text.find(c.shownText), std::wstring::npos)
            << reporter.shown[0].text;
        EXPECT_EQ(reporter.shown[0].caption, L"Install Error");
        EXPECT_EQ(reporter.shown[0].kind, c.kind);
        if (c.holdTarget) {
            EXPECT_NE(reporter.shown[0].text.find(library), std::wstring::npos);
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0], L"Install Error: " + reporter.shown[0].text);
    }
}

TEST(PayloadTest, TheBuildToolWritesThePayloadThatTheInstallerReads) {
    if (!HasUnixProgram("python3"))
        GTEST_SKIP() << "python3 is missing: run scripts/setup";
    std::string tool = ShellQuote(SourceDir() + "/tools/make-payload.py");
    // Its table is the installer's.
    std::string listed;
    ASSERT_EQ(RunUnixShell("python3 " + tool + " --list", &listed), 0) << listed;
    std::string expected;
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        InstallFileRow row = InstallFileAt(i);
        std::wstring line = row.subfolder ? std::wstring(row.subfolder) + L"/" + row.name : row.name;
        expected += std::string(line.begin(), line.end()) + "\n";
    }
    EXPECT_EQ(listed, expected);

    // A bin folder with the library and a web folder with two of the files.
    TestFolder folder;
    std::wstring bin = folder.Join(L"bin"), web = folder.Join(L"web");
    CreateDirectoryW(bin.c_str(), nullptr);
    CreateDirectoryW(web.c_str(), nullptr);
    WriteFileBytes(bin + L"\\farlink.dll", std::string(5000, '\x90'));
    WriteFileBytes(web + L"\\s.css", "body { margin: 0; }\n");
    WriteFileBytes(web + L"\\cal_minus.gif", std::string("GIF89a\xff\x00", 8));
    std::wstring payload = folder.Join(L"Corvane.instdata");
    std::string output;
    ASSERT_EQ(RunUnixShell("python3 " + tool + " " + ShellQuote(UnixPath(payload)) + " " +
                               ShellQuote(UnixPath(bin)) + " " + ShellQuote(UnixPath(web)),
                           &output),
              0)
        << output;
    HANDLE file = CreateFileW(payload.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    PayloadLayout layout;
    LPlainJobContext job;
    EXPECT_EQ(CheckPayload(file, &layout, job), PayloadCheck::Good);
    CloseHandle(file);
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        uint32_t want = i == 9 ? 5000 : i == 1 ? 20 : i == 27 ? 8 : 0;
        EXPECT_EQ(layout.sizes[i], want) << i;
    }
}
