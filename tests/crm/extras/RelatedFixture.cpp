#include "RelatedFixture.h"

#include <string>

bool RelatedFixture::administrator = true;
int RelatedFixture::administratorChecks = 0;

int RecordingDownloads::DownloadAndRunComponent(const wchar_t*, LJobContext&,
                                                const wchar_t* setupName, bool,
                                                const wchar_t* source) {
    setups += std::wstring(setupName) + L"/" + source + L";";
    auto found = results.find(setupName);
    return found == results.end() ? kComponentDone : found->second;
}

int RecordingDownloads::InstallAndRunCompanion(LJobContext&, const LCompanionProgram& companion) {
    started +=
        std::wstring(companion.program) + (companion.currentLocationsOnly ? L"+" : L"") + L";";
    return kComponentDone;
}

void RelatedFixture::SetUp() {
    ASSERT_TRUE(sandbox.IsActive());
    administrator = true;
    administratorChecks = 0;
    SetAdministratorTest([] {
        ++administratorChecks;
        return administrator;
    });
    SetCompanionDownloads(&downloads);
    ChosenRelatedMask() = 0;
    for (RelatedProgram* row = RelatedPrograms(); row->displayName; ++row)
        row->flags = 0;
}

void RelatedFixture::TearDown() {
    SetCompanionDownloads(nullptr);
    SetAdministratorTest(nullptr);
}

void RelatedFixture::MarkInstalled(const wchar_t* program) {
    std::wstring path = std::wstring(L"Software\\Vantor Software\\") + program + L"\\Settings";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}
