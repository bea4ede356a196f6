#include "crm/shell/ExtFind.h"

#include "crm/shell/ShellIntegration.h"
#include "crm/shell/ShellTables.h"
#include "crm/suite/ComponentDownloadDialog.h"
#include "quarn/files/FileIO.h"
#include "quarn/base/LString.h"
#include "quarn/install/CompanionPrograms.h"
#include "quarn/install/ComponentDownload.h"
#include "quarn/install/MakerPrograms.h"
#include "quarn/system/HelpAddresses.h"
#include "quarn/ui/LWindow.h"

#include <shlobj.h>

#include <wchar.h>

namespace {

constexpr int kInstallOnDemandTemplate = 62;
constexpr int kQuestionTextId = 100;
constexpr int kWhyLinkId = 101;
constexpr int kAboutLinkId = 102;
constexpr int kWhyArticle = 10271;
constexpr DWORD kKeyWaitStepMs = 125;
constexpr DWORD kKeyWaitMs = 10000;

class InstallOnDemandDialog : public LWindow {
public:
    InstallOnDemandDialog(const wchar_t* program, const wchar_t* informationPage)
        : m_program(program), m_informationPage(informationPage) {}

    void OnInitDialog() override {
        wchar_t text[1024];
        swprintf(text, 1024,
                 L"An install-on-demand tool (%ls) is required for this operation.\r\n\r\n"
                 L"The component, when unpacked, will use an additional 0.003GB and take "
                 L"around 20s to run.\r\n\r\nIn future, if you want to manage or remove "
                 L"components you can use the Add Remove Programs item from the control panel.",
                 m_program);
        SetControlText(kQuestionTextId, text);
        LString article;
        BuildKnowledgeBaseUrl(kWhyArticle, article);
        MakeHyperlink(kWhyLinkId, article.Text());
        swprintf(text, 1024, L"About %ls", m_program);
        SetControlText(kAboutLinkId, text);
        MakeHyperlink(kAboutLinkId, m_informationPage);
        swprintf(text, 1024, L"Run %ls", m_program);
        SetControlText(IDOK, text);
    }

private:
    const wchar_t* m_program;
    const wchar_t* m_informationPage;
};

// A name that stays one folder level: no separators, drive colons or dots only.
bool IsPlainProgramName(const wchar_t* program) {
    if (!program || !*program || wcspbrk(program, L"\\/:*?\"<>|"))
        return false;
    for (const wchar_t* c = program; *c; ++c) {
        if (*c != L'.')
            return true;
    }
    return false;
}

// Asks, downloads and runs the setup; true when it ran.
bool InstallOnDemand(const ExtFindProgram& row, const ExtFindPlaces& places) {
    if (!AskInstallOnDemand(nullptr, row.program, row.informationPage))
        return false;
    ComponentDownloadArgs download;
    download.setupName = row.setupName;
    download.source = InstallSourceCode(kInstallByFileTypeFinder);
    download.shellIcon = 20;
    if (RunComponentDownload(nullptr, download) != kComponentDone)
        return false;
    if (places.shell)
        places.shell->RemoveVerbsOfInstalledPrograms();
    // Its key may come a moment after the setup ends; the start below finds out either way.
    LPlainJobContext job;
    PollUntilInstalled(job, kKeyWaitStepMs, kKeyWaitMs,
                       [&] { return IsMakerProgramInstalled(row.program); });
    return true;
}

} // namespace

bool AskInstallOnDemand(HWND owner, const wchar_t* program, const wchar_t* informationPage) {
    InstallOnDemandDialog dialog(program, informationPage);
    return RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kInstallOnDemandTemplate));
}

std::wstring FindMakerProgramExe(const std::wstring& programFiles, const wchar_t* program) {
    if (programFiles.empty() || !IsPlainProgramName(program))
        return {};
    for (const wchar_t* maker : {L"Vantor Software", L"Vantor Larkfield Sound"}) {
        std::wstring exe =
            programFiles + L"\\" + maker + L"\\" + program + L"\\" + program + L".exe";
        if (FileExists(exe.c_str()))
            return exe;
    }
    return {};
}

bool RunExtFind(const wchar_t* program, const wchar_t* file, const ExtFindPlaces& places) {
    if (!IsPlainProgramName(program))
        return false;
    if (!IsMakerProgramInstalled(program)) {
        const ExtFindProgram* row = FindExtFindProgram(program);
        if (!row || !InstallOnDemand(*row, places))
            return false;
    }
    std::wstring exe = FindMakerProgramExe(places.programFiles, program);
    return !exe.empty() &&
           StartProgramCommandLine(FormatOpenCommand(exe, file).c_str(), 0, SW_SHOWNORMAL, nullptr);
}

std::wstring GetProgramFilesFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}
