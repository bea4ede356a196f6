#include "crm/shell/FileClasses.h"
#include "crm/shell/ShellIntegration.h"
#include "quarn/system/ShellLink.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr wchar_t kExe[] = L"C:\\Program Files\\Corvane\\corvane.exe";

std::wstring Command(const wchar_t* program) {
    return std::wstring(L"\"") + kExe + L"\" -extfind " + program + L" \"%L\"";
}

std::wstring Default(HKEY root, const std::wstring& path) {
    return ReadDefaultValue(root, path);
}

void Put(HKEY root, const std::wstring& path, const std::wstring& text) {
    ASSERT_TRUE(WriteDefaultValue(root, path, text)) << path;
}

std::wstring Classes(const wchar_t* tail) {
    return std::wstring(L"Software\\Classes\\") + tail;
}

class ShellIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.IsActive()); }
    ShellFolders Folders() const {
        return {folder.Join(L"Common Programs"), folder.Join(L"Programs"),
                folder.Join(L"Favorites")};
    }

    RegistrySandbox sandbox;
    TestFolder folder;
};

struct ShellCase {
    const char* name;
    std::function<void()> before;
    std::function<void(ShellIntegration&)> run;
    std::function<void()> check;
};

TEST_F(ShellIntegrationTest, FileClassesGetOnlyWhatNobodyElseHandles) {
    const ShellCase cases[] = {
        {"an unhandled type gets the open command with the quoted program", [] {},
         [](ShellIntegration& shell) { shell.RegisterUnhandledTypes(); },
         [] {
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L".ldg")), L"ldgfile");
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"ldgfile\\shell\\open\\command")),
                       Command(L"Ledgerly"));
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"ldgfile")),
                       L"Unhandled Extension Handler Finder");
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"ldgfile\\DefaultIcon")),
                       L"%SystemRoot%\\system32\\shell32.dll,19");
             // The skipped row stays untouched.
             EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L".txt")));
         }},
        {"a class with an open verb of its own keeps it",
         [] {
             Put(HKEY_LOCAL_MACHINE, Classes(L".tlw"), L"Tally.Sheet");
             Put(HKEY_LOCAL_MACHINE, Classes(L"Tally.Sheet"), L"Tally Sheet");
             Put(HKEY_LOCAL_MACHINE, Classes(L"Tally.Sheet\\shell\\open\\command"),
                 L"tally.exe \"%1\"");
         },
         [](ShellIntegration& shell) { shell.RegisterUnhandledTypes(); },
         [] {
             EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L"Tally.Sheet\\shell")));
             EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L"Tally.Sheet")));
             EXPECT_EQ(Default(HKEY_LOCAL_MACHINE, Classes(L"Tally.Sheet\\shell\\open\\command")),
                       L"tally.exe \"%1\"");
         }},
        {"a class whose shell names a default verb keeps it",
         [] {
             Put(HKEY_CURRENT_USER, Classes(L".qmk"), L"Notes.Mark");
             Put(HKEY_CURRENT_USER, Classes(L"Notes.Mark\\shell"), L"edit");
         },
         [](ShellIntegration& shell) { shell.RegisterUnhandledTypes(); },
         [] { EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L"Notes.Mark\\shell\\open"))); }},
        {"the user's choice in Explorer names the class",
         [] {
             Put(HKEY_LOCAL_MACHINE, Classes(L"Parcel.Label"), L"Label");
             HKEY key = nullptr;
             RegCreateKeyExW(HKEY_CURRENT_USER,
                             L"software\\microsoft\\windows\\currentversion\\explorer\\fileexts\\."
                             L"pcl\\userchoice",
                             0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
             const wchar_t progid[] = L"Parcel.Label";
             RegSetValueExW(key, L"Progid", 0, REG_SZ, reinterpret_cast<const BYTE*>(progid),
                            sizeof progid);
             RegCloseKey(key);
         },
         [](ShellIntegration& shell) { shell.RegisterUnhandledTypes(); },
         [] {
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"Parcel.Label\\shell\\open\\command")),
                       Command(L"Parcelin"));
             EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L".pcl")));
         }},
        {"an installed program's types are left alone",
         [] { Put(HKEY_LOCAL_MACHINE, L"Software\\Vantor Software\\Ledgerly", L""); },
         [](ShellIntegration& shell) { shell.RegisterUnhandledTypes(); },
         [] {
             EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L".ldg")));
             EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Classes(L"tlwfile\\shell\\open")));
         }},
        {"a pdf class without a default verb gets open as its default",
         [] {
             Put(HKEY_LOCAL_MACHINE, Classes(L".pdf"), L"Viewer.Pdf");
             Put(HKEY_LOCAL_MACHINE, Classes(L"Viewer.Pdf\\shell\\open\\command"),
                 L"viewer.exe \"%1\"");
         },
         [](ShellIntegration& shell) { shell.RegisterVerbs(); },
         [] {
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"Viewer.Pdf\\Shell")), L"open");
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"Viewer.Pdf\\Shell\\Vantoredit")),
                       L"Edit PDF");
             EXPECT_EQ(Default(HKEY_CURRENT_USER,
                               Classes(L"Viewer.Pdf\\Shell\\Vantoredit\\command")),
                       Command(L"Pdfwright"));
             // Other types get the verb without a new default.
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"jpgfile\\Shell")), L"");
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"jpgfile\\Shell\\Vantorimage\\command")),
                       Command(L"Pixelane"));
         }},
        {"a verb key named by its caption from an older version goes",
         [] { Put(HKEY_CURRENT_USER, Classes(L"pngfile\\Shell\\Edit Image\\command"), L"old"); },
         [](ShellIntegration& shell) { shell.RegisterVerbs(); },
         [] {
             EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L"pngfile\\Shell\\Edit Image")));
             EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Classes(L"pngfile\\Shell\\Vantorimage")));
         }},
        {"removal leaves a command that another program changed",
         [] {},
         [](ShellIntegration& shell) {
             shell.RegisterUnhandledTypes();
             shell.RegisterVerbs();
             Put(HKEY_CURRENT_USER, Classes(L"ldgfile\\shell\\open\\command"), L"books.exe \"%1\"");
             Put(HKEY_CURRENT_USER, Classes(L"mp3file\\Shell\\Vantoraudio\\command"),
                 L"tagger.exe \"%1\"");
             shell.RemoveUnhandledTypes();
             shell.RemoveVerbs(nullptr);
         },
         [] {
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"ldgfile\\shell\\open\\command")),
                       L"books.exe \"%1\"");
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"mp3file\\Shell\\Vantoraudio\\command")),
                       L"tagger.exe \"%1\"");
             // Unchanged entries are gone, and an empty verb folder with them.
             EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L"ldgxfile\\shell\\open")));
             EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L"ldgxfile\\DefaultIcon")));
             EXPECT_EQ(Default(HKEY_CURRENT_USER, Classes(L"ldgxfile")), L"");
             EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L"mp3file\\Shell\\Vantorwave")));
             EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L"jpgfile\\Shell")));
         }},
        {"the refresh drops verbs of this program's older copies only",
         [] {
             Put(HKEY_LOCAL_MACHINE, Classes(L".doc"), L"Word.Doc");
             Put(HKEY_LOCAL_MACHINE, Classes(L"Word.Doc\\shell\\Vantorconvert\\command"),
                 L"\"C:\\Old Place\\Corvane.exe\" -extfind Pdfwright \"%L\"");
             Put(HKEY_LOCAL_MACHINE, Classes(L"Word.Doc\\DefaultIcon"), L"shell32.dll,19");
             Put(HKEY_CURRENT_USER, Classes(L"zipfile\\shell\\Vantorextract\\command"),
                 L"\"C:\\Zip\\zipper.exe\" -extfind Zipmoth \"%L\"");
         },
         [](ShellIntegration& shell) { shell.RefreshExtensionHandlers(); },
         [] {
             EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Classes(L"Word.Doc\\shell\\Vantorconvert")));
             EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Classes(L"Word.Doc\\DefaultIcon")));
             EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Classes(L"zipfile\\shell\\Vantorextract")));
         }},
    };
    for (const ShellCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegistrySandbox caseSandbox;
        ASSERT_TRUE(caseSandbox.IsActive());
        c.before();
        ShellIntegration shell(kExe, Folders());
        c.run(shell);
        c.check();
    }
}

TEST_F(ShellIntegrationTest, StartMenuGetsTheQuickInstallFoldersAndRemovalTakesThem) {
    ShellIntegration shell(kExe, Folders());
    shell.Integrate();
    std::wstring business = Folders().commonPrograms + L"\\Business Related Programs";
    wchar_t target[MAX_PATH] = {};
    ASSERT_TRUE(GetShellLinkTarget((business + L"\\Ledgerly Accounting.lnk").c_str(), target,
                                   MAX_PATH));
    EXPECT_STREQ(target, kExe);
    EXPECT_TRUE(GetShellLinkTarget(
        (Folders().commonPrograms + L"\\Vantor Software Suite\\Pixelane Photo Editor.lnk").c_str(),
        target, MAX_PATH));
    ASSERT_TRUE(GetShellLinkTarget(
        (Folders().favorites + L"\\Vantor Software Download Site.lnk").c_str(), target, MAX_PATH));
    EXPECT_NE(std::wstring(target).find(L"rundll32.exe"), std::wstring::npos) << target;

    shell.Remove();
    EXPECT_EQ(GetFileAttributesW(business.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((Folders().favorites + L"\\Vantor Software Download Site.lnk").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

} // namespace
