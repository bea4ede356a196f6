// The program's and the suite launcher's links, written into a test folder and read back
// through the shell's link object.

#include "crm/install/InstallerSteps.h"
#include "quarn/system/LComPtr.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

namespace {

struct LinkFields {
    std::wstring target, arguments, description, iconFile;
    int iconIndex = 0;
};

bool ReadLink(const std::wstring& link, LinkFields* fields) {
    LComPtr<IShellLinkW> shellLink;
    LComPtr<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                shellLink.OutVoid())) ||
        FAILED(shellLink->QueryInterface(IID_IPersistFile, file.OutVoid())) ||
        FAILED(file->Load(link.c_str(), STGM_READ)))
        return false;
    wchar_t text[MAX_PATH] = {};
    shellLink->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    fields->target = text;
    text[0] = 0;
    shellLink->GetArguments(text, MAX_PATH);
    fields->arguments = text;
    text[0] = 0;
    shellLink->GetDescription(text, MAX_PATH);
    fields->description = text;
    text[0] = 0;
    shellLink->GetIconLocation(text, MAX_PATH, &fields->iconIndex);
    fields->iconFile = text;
    return true;
}

} // namespace

TEST(ShortcutTest, TheProgramAndSuiteLinksCarryTheirTargetArgumentsAndIcons) {
    TestFolder folder;
    std::wstring exe = folder.Join(L"corvane.exe");
    WriteFileBytes(exe, "MZ");
    std::wstring program = folder.Join(L"Corvane Customer Database.lnk");
    std::wstring suite = folder.Join(L"Vantor Suite.lnk");
    ASSERT_TRUE(CreateProgramShortcut(program.c_str(), exe.c_str()));
    ASSERT_TRUE(CreateSuiteShortcut(suite.c_str(), exe.c_str()));

    LinkFields fields;
    ASSERT_TRUE(ReadLink(program, &fields));
    EXPECT_EQ(fields.arguments, L"");
    EXPECT_EQ(fields.description, L"Launch Corvane Customer Database");
    ASSERT_TRUE(ReadLink(suite, &fields));
    EXPECT_EQ(fields.arguments, L"-suite");
    EXPECT_EQ(fields.description, L"Open the Vantor Software Suite Quick Launcher");
    // The suite icon by its resource id, in the lower-cased program path.
    EXPECT_EQ(fields.iconIndex, -910);
    std::wstring lowered = exe;
    for (wchar_t& c : lowered)
        c = static_cast<wchar_t>(towlower(c));
    EXPECT_EQ(fields.iconFile, lowered);

    // Both point to the program, in any case; not to another file, and a missing link to none.
    std::wstring upper = exe;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(towupper(c));
    EXPECT_TRUE(ShortcutPointsTo(program.c_str(), exe.c_str()));
    EXPECT_TRUE(ShortcutPointsTo(suite.c_str(), upper.c_str()));
    EXPECT_FALSE(ShortcutPointsTo(program.c_str(), folder.Join(L"other.exe").c_str()));
    EXPECT_FALSE(ShortcutPointsTo(folder.Join(L"missing.lnk").c_str(), exe.c_str()));
}
