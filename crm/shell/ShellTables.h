#pragma once
// The built-in tables of the shell integration: file types that no program handles, extra
// context-menu verbs, the quick install-on-demand shortcuts of the Start menu and the programs
// that "-extfind" knows. The rows name the maker's other programs and their document types.

// A file type (extension without its dot) that the program offers to open when nothing else
// handles it; rows with skip set are kept for their place but not registered.
struct ShellUnhandledType {
    const wchar_t* program;
    const wchar_t* extension;
    bool skip;
};

constexpr int kVerbExtensionSlots = 20;

// A context-menu command on common file types that offers the maker's matching program.
struct ShellVerb {
    const wchar_t* caption;
    const wchar_t* program;
    const wchar_t* verbKey;
    const wchar_t* extensions[kVerbExtensionSlots + 1];
};

// A shortcut of a quick install-on-demand folder in the Start menu.
struct QuickInstallEntry {
    const wchar_t* program;
    const wchar_t* displayName;
};

// A program that "-extfind" can install: the second text names what it does.
struct ExtFindProgram {
    const wchar_t* program;
    const wchar_t* secondText;
    const wchar_t* setupName;
    const wchar_t* informationPage;
};

// Each table ends with a row whose first field is null.
extern const ShellUnhandledType kUnhandledTypes[];
extern const ShellVerb kShellVerbs[];
extern const QuickInstallEntry kBusinessQuickInstall[];
extern const QuickInstallEntry kSuiteQuickInstall[];
extern const ExtFindProgram kExtFindPrograms[];

// The row of the program, or null.
const ExtFindProgram* FindExtFindProgram(const wchar_t* program);
