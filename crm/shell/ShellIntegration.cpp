#include "crm/shell/ShellIntegration.h"

#include "crm/install/InstallerSteps.h"

#include "crm/shell/FileClasses.h"
#include "crm/shell/ShellTables.h"
#include "quarn/install/MakerPrograms.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/WindowsVersion.h"

#include <windows.h>
#include <shlobj.h>

#include <wchar.h>

#include <utility>

namespace {

constexpr wchar_t kUnhandledClassText[] = L"Unhandled Extension Handler Finder";
constexpr wchar_t kUnhandledIcon[] = L"%SystemRoot%\\system32\\shell32.dll,19";
const HKEY kRoots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};

// A command that a copy of this program wrote: its program (quoted or not) is a file named
// "corvane..." and it runs "-extfind".
bool IsOwnExtFindCommand(const std::wstring& command) {
    size_t switchAt = command.find(L"-extfind");
    if (switchAt == std::wstring::npos)
        return false;
    std::wstring program = command.substr(0, switchAt);
    while (!program.empty() && (program.back() == L' ' || program.back() == L'"'))
        program.pop_back();
    size_t slash = program.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? program : program.substr(slash + 1);
    if (!name.empty() && name.front() == L'"')
        name.erase(0, 1);
    return _wcsnicmp(name.c_str(), L"corvane", 7) == 0;
}

void NotifyAssociationsChanged() {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_FLUSHNOWAIT, nullptr, nullptr);
}

} // namespace

ShellIntegration::ShellIntegration(std::wstring exe, ShellFolders folders)
    : m_exe(std::move(exe)), m_folders(std::move(folders)) {}

std::wstring ShellIntegration::ExplorerCommand(const wchar_t* program) const {
    return L"\"" + m_exe + L"\" -extfind " + program + L" \"%L\"";
}

void ShellIntegration::RegisterUnhandledTypes() {
    for (const ShellUnhandledType* row = kUnhandledTypes; row->program; ++row) {
        if (row->skip || IsMakerProgramInstalled(row->program))
            continue;
        std::wstring fileClass = FindExtensionClass(row->extension, true);
        std::wstring classKey = ClassKeyPath(fileClass);
        if (!HasDefaultValueInEither(classKey))
            WriteDefaultValue(HKEY_CURRENT_USER, classKey, kUnhandledClassText);
        // A class with a default verb or an "open" of its own keeps its handler.
        if (HasDefaultValueInEither(ClassKeyPath(fileClass, L"shell")) ||
            KeyExistsInEither(ClassKeyPath(fileClass, L"shell\\open")))
            continue;
        WriteDefaultValue(HKEY_CURRENT_USER, ClassKeyPath(fileClass, L"shell\\open\\command"),
                          ExplorerCommand(row->program));
        WriteDefaultValue(HKEY_CURRENT_USER, ClassKeyPath(fileClass, L"DefaultIcon"),
                          kUnhandledIcon);
    }
}

void ShellIntegration::RegisterVerbs() {
    for (const ShellVerb* row = kShellVerbs; row->caption; ++row) {
        if (IsMakerProgramInstalled(row->program))
            continue;
        for (const wchar_t* const* extension = row->extensions; *extension; ++extension) {
            std::wstring fileClass = FindExtensionClass(*extension, true);
            std::wstring shellKey = ClassKeyPath(fileClass, L"Shell");
            std::wstring verbKey = shellKey + L"\\" + row->verbKey;
            WriteDefaultValue(HKEY_CURRENT_USER, verbKey + L"\\command",
                              ExplorerCommand(row->program));
            WriteDefaultValue(HKEY_CURRENT_USER, verbKey, row->caption);
            if (!HasDefaultValueInEither(shellKey) && _wcsicmp(*extension, L"pdf") == 0) {
                // Without a default the new verb would become the double click.
                WriteDefaultValue(HKEY_CURRENT_USER, shellKey, L"open");
            } else if (!HasDefaultValueInEither(ClassKeyPath(fileClass, L"DefaultIcon"))) {
                WriteDefaultValue(HKEY_CURRENT_USER, ClassKeyPath(fileClass, L"DefaultIcon"),
                                  kUnhandledIcon);
            }
            // Older versions named the verb's key by its caption.
            DeleteKeyTree(HKEY_CURRENT_USER, shellKey + L"\\" + row->caption);
        }
    }
}

void ShellIntegration::RemoveUnhandledTypes() {
    for (const ShellUnhandledType* row = kUnhandledTypes; row->program; ++row) {
        std::wstring command = ExplorerCommand(row->program);
        std::wstring fileClass = FindExtensionClass(row->extension, false);
        for (HKEY root : kRoots) {
            std::wstring openCommand = ClassKeyPath(fileClass, L"shell\\open\\command");
            if (_wcsicmp(ReadDefaultValue(root, openCommand).c_str(), command.c_str()) != 0)
                continue;
            ClearDefaultValue(root, ClassKeyPath(fileClass, L"shell"));
            ClearDefaultValue(root, ClassKeyPath(fileClass));
            DeleteKeyTree(root, ClassKeyPath(fileClass, L"shell\\open"));
            std::wstring icon = ClassKeyPath(fileClass, L"DefaultIcon");
            if (root == HKEY_CURRENT_USER || ReadDefaultValue(root, icon) == kUnhandledIcon)
                DeleteKeyTree(root, icon);
        }
    }
}

void ShellIntegration::RemoveVerbs(const wchar_t* program) {
    for (const ShellVerb* row = kShellVerbs; row->caption; ++row) {
        if (program && _wcsicmp(program, row->program) != 0)
            continue;
        std::wstring command = ExplorerCommand(row->program);
        for (const wchar_t* const* extension = row->extensions; *extension; ++extension) {
            std::wstring fileClass = FindExtensionClass(*extension, false);
            std::wstring shellKey = ClassKeyPath(fileClass, L"Shell");
            std::wstring verbKey = shellKey + L"\\" + row->verbKey;
            for (HKEY root : kRoots) {
                if (_wcsicmp(ReadDefaultValue(root, verbKey + L"\\command").c_str(),
                             command.c_str()) != 0)
                    continue;
                DeleteKeyTree(root, verbKey);
                if (!HasSubKeys(root, shellKey))
                    DeleteKeyTree(root, shellKey);
            }
        }
    }
}

void ShellIntegration::RemoveVerbsOfInstalledPrograms() {
    for (const ShellVerb* row = kShellVerbs; row->caption; ++row) {
        if (IsMakerProgramInstalled(row->program))
            RemoveVerbs(row->program);
    }
}

void ShellIntegration::RefreshExtensionHandlers() {
    for (const ShellVerb* row = kShellVerbs; row->caption; ++row) {
        for (const wchar_t* const* extension = row->extensions; *extension; ++extension) {
            std::wstring fileClass = FindExtensionClass(*extension, false);
            std::wstring shellKey = ClassKeyPath(fileClass, L"shell");
            std::wstring verbKey = shellKey + L"\\" + row->verbKey;
            for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
                if (!IsOwnExtFindCommand(ReadDefaultValue(root, verbKey + L"\\command")))
                    continue;
                DeleteKeyTree(root, verbKey);
                if (!HasSubKeys(root, shellKey))
                    DeleteKeyTree(root, ClassKeyPath(fileClass, L"DefaultIcon"));
            }
        }
    }
}

void ShellIntegration::CreateStartMenuEntries() {
    if (IsWindows8OrLater()) {
        DeleteStartMenuEntry(m_folders, kBusinessProgramsFolder);
        DeleteStartMenuEntry(m_folders, kSuiteProgramsFolder);
        RemoveStartMenuLink(m_folders, kBusinessProgramsFolder);
        RemoveStartMenuLink(m_folders, kSuiteProgramsFolder);
        CreateSuiteStartLink(m_folders, m_exe.c_str());
    } else {
        CreateQuickInstallFolder(m_folders, m_exe.c_str(), kBusinessProgramsFolder,
                                 kBusinessQuickInstall);
        CreateQuickInstallFolder(m_folders, m_exe.c_str(), kSuiteProgramsFolder,
                                 kSuiteQuickInstall);
    }
}

void ShellIntegration::RemoveStartMenuEntries() {
    DeleteStartMenuEntry(m_folders, kBusinessProgramsFolder);
    DeleteStartMenuEntry(m_folders, kSuiteProgramsFolder);
    if (IsWindows8OrLater()) {
        RemoveStartMenuLink(m_folders, kSuiteLinkName);
        RemoveStartMenuLink(m_folders, kSuiteProgramsFolder);
    }
}

void ShellIntegration::Integrate() {
    RegisterUnhandledTypes();
    RegisterVerbs();
    CreateStartMenuEntries();
    CreateFavoritesLink(m_folders);
    NotifyAssociationsChanged();
}

void ShellIntegration::Remove() {
    RemoveUnhandledTypes();
    RemoveVerbs(nullptr);
    RemoveStartMenuEntries();
    DeleteFavoritesLink(m_folders);
    NotifyAssociationsChanged();
}

std::wstring GetInstalledProgramPath() {
    // The computed install folder, never Settings\InstallerPath: every user may write the
    // machine's settings, and these commands run for whoever opens a file.
    wchar_t exe[MAX_PATH] = {};
    if (!GetInstalledExePath(exe, MAX_PATH))
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
    return exe;
}
