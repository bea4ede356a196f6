#include "quarn/files/LPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct JoinCase {
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* suffix;
    const wchar_t* expected;
};

struct SplitCase {
    const wchar_t* path;
    const wchar_t* directory;
    const wchar_t* fileName;
    const wchar_t* baseName;
    const wchar_t* extension;
};

} // namespace

TEST(Paths, JoinPathPutsOneSeparatorBetweenFolderAndName) {
    const JoinCase cases[] = {
        {L"C:\\Data", L"Accounts", L"", L"C:\\Data\\Accounts"},
        {L"C:\\Data\\", L"Accounts", L"", L"C:\\Data\\Accounts"},
        {L"C:/Data/", L"1", L".dat", L"C:/Data/1.dat"},
        {L"", L"name", L".txt", L"name.txt"},
        {L"C:\\Data", L"", L"", L"C:\\Data\\"},
    };
    for (const JoinCase& c : cases) {
        wchar_t out[kPathSize];
        EXPECT_STREQ(JoinPath(out, c.folder, c.name, c.suffix), c.expected) << c.folder;
    }
}

TEST(Paths, JoinPathIntoTheFoldersOwnBufferAndCutsAt259) {
    wchar_t folder[kPathSize] = L"C:\\Data";
    JoinFolderName(folder, folder, L"Logs");
    EXPECT_STREQ(folder, L"C:\\Data\\Logs");

    std::wstring longName(300, L'x');
    wchar_t out[kPathSize];
    JoinPath(out, L"C:\\Data", longName.c_str(), L".dat");
    EXPECT_EQ(std::wstring(out).size(), 259u);
    EXPECT_EQ(std::wstring(out).substr(0, 8), L"C:\\Data\\");
}

TEST(Paths, SplittingAPathIntoItsParts) {
    const SplitCase cases[] = {
        {L"C:\\Data\\Accounts\\12.dat", L"C:\\Data\\Accounts", L"12.dat", L"12", L".dat"},
        {L"C:/Data/report.final.pdf", L"C:/Data", L"report.final.pdf", L"report.final", L".pdf"},
        {L"file.txt", L"", L"file.txt", L"file", L".txt"},
        {L"/file.txt", L"/", L"file.txt", L"file", L".txt"},
        {L"C:\\Users\\.profile", L"C:\\Users", L".profile", L".profile", L""},
        {L"C:\\dir.d\\noext", L"C:\\dir.d", L"noext", L"noext", L""},
        {L"C:", L"", L"", L"", L""},
    };
    for (const SplitCase& c : cases) {
        wchar_t out[kPathSize];
        EXPECT_STREQ(GetDirectoryPart(out, c.path), c.directory) << c.path;
        EXPECT_STREQ(GetFileNamePart(out, c.path), c.fileName) << c.path;
        EXPECT_STREQ(GetFileBaseName(c.path, out), c.baseName) << c.path;
        EXPECT_STREQ(GetFileExtension(out, c.path), c.extension) << c.path;
    }
}

TEST(Paths, DriveRootKeepsTheDrivesBackslashButNotTheShares) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\Data\\Accounts", L"C:\\"},
        {L"d:\\", L"d:\\"},
        {L"C:", L"C:"},
        {L"\\\\server\\share\\folder\\file", L"\\\\server\\share"},
        {L"\\\\server\\share", L"\\\\server\\share"},
    };
    for (const auto& [path, root] : cases) {
        wchar_t out[kPathSize];
        EXPECT_STREQ(GetDriveRoot(path, out), root) << path;
    }
}
