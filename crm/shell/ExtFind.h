#pragma once
// The "-extfind" mode behind every Explorer command of the shell integration: installs the
// named program on demand when it is missing (after asking), then opens the file with it.

#include <windows.h>

#include <string>

class ShellIntegration;

struct ExtFindPlaces {
    // Where the maker's programs are installed ("<folder>\Vantor Software\<p>\<p>.exe").
    std::wstring programFiles;
    // Takes the verbs of programs installed meanwhile off the file classes.
    ShellIntegration* shell = nullptr;
};

// The program's exe under the folder, the maker's present name first, then its former one;
// empty when neither exists or the name is not a plain program name.
std::wstring FindMakerProgramExe(const std::wstring& programFiles, const wchar_t* program);

// True when the program was started.
bool RunExtFind(const wchar_t* program, const wchar_t* file, const ExtFindPlaces& places);

// The "Install-on-Demand Component" question; true for its "Run <program>" button.
bool AskInstallOnDemand(HWND owner, const wchar_t* program, const wchar_t* informationPage);

// The system's Program Files folder.
std::wstring GetProgramFilesFolder();
