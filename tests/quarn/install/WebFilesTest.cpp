#include "tests/support/web/TestWebServer.h" // winsock2.h before windows.h

#include "quarn/files/DataRoot.h"
#include "quarn/image/ImageCodec.h"
#include "quarn/install/WebFiles.h"
#include "tests/support/TestFolder.h"
#include "tests/support/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

std::wstring ProgramWebFolder() {
    wchar_t folder[260] = L"";
    GetProgramWebFolder(folder);
    return folder;
}

FILETIME Now() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return now;
}

// Sets a file's last write time to the base plus the offset in seconds.
void SetWriteTime(const std::wstring& path, int offsetSeconds, FILETIME base = Now()) {
    ULARGE_INTEGER t = {{base.dwLowDateTime, base.dwHighDateTime}};
    t.QuadPart += static_cast<long long>(offsetSeconds) * 10000000;
    FILETIME when = {t.LowPart, t.HighPart};
    HANDLE file =
        CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SetFileTime(file, nullptr, nullptr, &when);
    CloseHandle(file);
}

std::set<std::wstring> FilesIn(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.insert(entry.cFileName);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
}

} // namespace

TEST(WebFiles, TheBuildPutsEveryListedFileBesideTheProgramAndThePicturesDecode) {
    std::wstring folder = ProgramWebFolder();
    ASSERT_FALSE(folder.empty());
    std::set<std::wstring> listed(kWebFileNames, kWebFileNames + kWebFileCount);
    EXPECT_EQ(listed.size(), kWebFileCount); // no name twice
    for (const std::wstring& name : listed) {
        std::wstring path = folder + L"\\" + name;
        ASSERT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES)
            << std::string(name.begin(), name.end());
        if (name.size() > 4 && name.compare(name.size() - 4, 4, L".gif") == 0) {
            HBITMAP bitmap = nullptr;
            EXPECT_TRUE(LoadImageFileToBitmap(&bitmap, path.c_str()))
                << std::string(name.begin(), name.end());
            if (bitmap)
                DeleteObject(bitmap);
        }
    }
    // Every file of the pages is listed, so the installer's payload carries it too.
    for (const std::wstring& name : FilesIn(folder))
        EXPECT_EQ(listed.count(name), 1u) << std::string(name.begin(), name.end());
}

TEST(WebFiles, ATargetIsReplacedOnlyWhenMissingOrOlderThanTheSource) {
    struct Case {
        const char* what;
        bool targetExists;
        int targetAge; // seconds relative to the source; negative: older
        WebFileUpdate result;
        const char* targetAfter;
    };
    const Case cases[] = {
        {"missing", false, 0, WebFileUpdate::Copied, "new"},
        {"older", true, -3600, WebFileUpdate::Copied, "new"},
        {"edited after the copy", true, 3600, WebFileUpdate::Current, "old"},
        {"as new", true, 0, WebFileUpdate::Current, "old"},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        std::wstring source = folder.Join(L"s.css"), target = folder.Join(L"t.css");
        FILETIME base = Now();
        WriteFileBytes(source, "new");
        SetWriteTime(source, 0, base);
        if (c.targetExists) {
            WriteFileBytes(target, "old");
            SetWriteTime(target, c.targetAge, base);
        }
        EXPECT_EQ(UpdateFileFromNewer(source.c_str(), target.c_str()), c.result) << c.what;
        EXPECT_EQ(ReadFileBytes(target), c.targetAfter) << c.what;
        // No partial copy is left beside the target, and a second pass changes nothing.
        EXPECT_EQ(GetFileAttributesW((target + L".new").c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(UpdateFileFromNewer(source.c_str(), target.c_str()), WebFileUpdate::Current)
            << c.what;
    }
}

TEST(WebFiles, FailuresLeaveTheTargetAsItWas) {
    TestFolder folder;
    std::wstring target = folder.Join(L"t.css");
    WriteFileBytes(target, "old");
    SetWriteTime(target, -3600);
    EXPECT_EQ(UpdateFileFromNewer(folder.Join(L"missing.css").c_str(), target.c_str()),
              WebFileUpdate::Failed);
    EXPECT_EQ(ReadFileBytes(target), "old");
    // A target that cannot be written: a folder of that name.
    std::wstring source = folder.Join(L"s.css");
    WriteFileBytes(source, "new");
    std::wstring blocked = folder.Join(L"blocked.css");
    CreateDirectoryW(blocked.c_str(), nullptr);
    CreateDirectoryW((blocked + L".new").c_str(), nullptr);
    EXPECT_EQ(UpdateFileFromNewer(source.c_str(), blocked.c_str()), WebFileUpdate::Failed);
    EXPECT_NE(GetFileAttributesW(blocked.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(WebFiles, ARefreshCopiesTheListedFilesOnlyAndMakesTheFolder) {
    TestFolder folder;
    std::wstring source = folder.Join(L"program"), web = folder.Join(L"data\\Web");
    CreateDirectoryW(source.c_str(), nullptr);
    CreateDirectoryW(folder.Join(L"data").c_str(), nullptr);
    WriteFileBytes(source + L"\\s.css", "body {}");
    WriteFileBytes(source + L"\\ajax.js", "function SimpleAjaxCall() {}");
    WriteFileBytes(source + L"\\notes.txt", "not a web file");

    WebFileRefresh first = RefreshWebFiles(source.c_str(), web.c_str());
    EXPECT_EQ(first.copied, 2);
    EXPECT_EQ(first.failed, 0);
    EXPECT_EQ(first.missing, static_cast<int>(kWebFileCount) - 2);
    EXPECT_EQ(FilesIn(web), (std::set<std::wstring>{L"ajax.js", L"s.css"}));
    EXPECT_EQ(ReadFileBytes(web + L"\\ajax.js"), "function SimpleAjaxCall() {}");

    WebFileRefresh again = RefreshWebFiles(source.c_str(), web.c_str());
    EXPECT_EQ(again.copied, 0);
    EXPECT_EQ(again.failed, 0);
}

TEST(WebFiles, TheServersOwnFolderIsFilledFromBesideTheProgramAtStart) {
    TestFolder folder;
    SetDataRootFolder(folder.Path());
    std::wstring web = folder.Join(L"Web");
    CreateDirectoryW(web.c_str(), nullptr);
    WriteFileBytes(web + L"\\s.css", "edited by the user");
    SetWriteTime(web + L"\\s.css", 3600);
    WriteFileBytes(web + L"\\ajax.js", "an old version");
    SetWriteTime(web + L"\\ajax.js", -30 * 86400);
    {
        TestWebServer server(WebServerOptions(), FreeLoopbackPort());
        EXPECT_EQ(std::wstring(server.WebFolder()), web);
        server.Start();
        server.Stop();
    }
    SetDataRootFolder(nullptr);
    std::wstring program = ProgramWebFolder();
    for (size_t i = 0; i < kWebFileCount; ++i) {
        std::wstring name = kWebFileNames[i];
        if (name == L"s.css")
            continue;
        EXPECT_EQ(ReadFileBytes(web + L"\\" + name), ReadFileBytes(program + L"\\" + name))
            << std::string(name.begin(), name.end());
    }
    EXPECT_EQ(ReadFileBytes(web + L"\\s.css"), "edited by the user");
}
