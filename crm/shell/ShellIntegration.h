#pragma once
// Ties the maker's other programs into Explorer for the current user: an "open" command for
// file types nothing handles, extra verbs on common types, Start-menu entries and a Favorites
// link. Every Explorer command runs this program with "-extfind <program> <file>". Removal
// takes away only what still carries that command, so a type another program has taken over
// since keeps its handler. Registry and shell failures are ignored entry by entry.

#include "crm/shell/StartMenuEntries.h"

#include <string>

class ShellIntegration {
public:
    // exe: the installed program; folders: where the Start-menu and Favorites entries go.
    ShellIntegration(std::wstring exe, ShellFolders folders);

    // "\"<exe>\" -extfind <program> \"%L\"".
    std::wstring ExplorerCommand(const wchar_t* program) const;

    // The whole integration after an install, then the shell is told.
    void Integrate();
    // The whole removal at uninstall, then the shell is told.
    void Remove();
    // Before extraction: drops the verbs that a copy of this program registered, so an older
    // version's commands do not outlive it.
    void RefreshExtensionHandlers();

    void RegisterUnhandledTypes();
    void RegisterVerbs();
    void RemoveUnhandledTypes();
    // The verbs of every row (program null) or of the rows of one program.
    void RemoveVerbs(const wchar_t* program);
    // The verbs of the programs installed by now.
    void RemoveVerbsOfInstalledPrograms();
    void CreateStartMenuEntries();
    void RemoveStartMenuEntries();

private:
    std::wstring m_exe;
    ShellFolders m_folders;
};

// The installed program: "corvane.exe" in the computed install folder, else the running
// executable.
std::wstring GetInstalledProgramPath();
