#pragma once
// The shell integration's Start-menu and Favorites entries: the quick install-on-demand
// folders, the suite shortcut and the link to the maker's download site.

#include "crm/shell/ShellTables.h"

#include <string>

// Where the entries go: the system's folders, or a test's own.
struct ShellFolders {
    std::wstring commonPrograms;
    std::wstring userPrograms;
    std::wstring favorites;
};
// The Start menu's programs folders (all users, the user) and the user's Favorites.
ShellFolders GetSystemShellFolders();

constexpr wchar_t kBusinessProgramsFolder[] = L"Business Related Programs";
constexpr wchar_t kSuiteProgramsFolder[] = L"Vantor Software Suite";
constexpr wchar_t kSuiteLinkName[] = L"Vantor Suite";
constexpr wchar_t kFavoritesLinkName[] = L"Vantor Software Download Site";

// Deletes the folder of that name (with its links) in both programs folders.
void DeleteStartMenuEntry(const ShellFolders& folders, const wchar_t* name);
// Unpins and deletes "<name>.lnk" in both programs folders.
void RemoveStartMenuLink(const ShellFolders& folders, const wchar_t* name);
// A folder of that name in the all-users programs folder (or, where that cannot be written,
// the user's) with a link per row: this program's own row opens it, every other row runs
// "-extfind <program>" with shell32's icon 19. False when no folder could be made.
bool CreateQuickInstallFolder(const ShellFolders& folders, const wchar_t* exe, const wchar_t* name,
                              const QuickInstallEntry* table);
// "Vantor Suite.lnk" (all users, else the user's) opening the suite dialog, pinned to Start;
// an existing one is kept. The path of the link made or kept, empty when none could be made.
std::wstring CreateSuiteStartLink(const ShellFolders& folders, const wchar_t* exe);
// The Favorites link to the maker's home page.
bool CreateFavoritesLink(const ShellFolders& folders);
void DeleteFavoritesLink(const ShellFolders& folders);
