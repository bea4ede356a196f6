#pragma once
// The businesses of an installation: the primary business is the data root itself; further
// businesses are the numbered folders "1", "2", ... in the data root's folder "MultiBus".

#include <cstddef>
#include <functional>

extern const wchar_t kMultiBusFolder[]; // "MultiBus"

// The data root's "MultiBus" folder into out (260), created when missing. Answers out.
wchar_t* GetMultiBusFolder(wchar_t* out);
// Creates the folder of a new business in "MultiBus" (the lowest number n for which no file or
// folder of that name exists) and puts its path into out (260); false when it cannot be made.
bool CreateBusinessFolder(wchar_t* out);
// Misc\Company Name of the business in folder into out (260), "[Change the company name]" when
// absent; true when the record holds a name.
bool GetBusinessName(const wchar_t* folder, wchar_t* out);
// The first business folder below "MultiBus", in folder order, whose name equals name exactly,
// into out (260); false when none has it.
bool FindMultiBusFolderByName(const wchar_t* name, wchar_t* out);
// Calls visit with each business folder under MultiBus, in the file system's order, until it
// answers false.
void ForEachMultiBusFolder(const std::function<bool(const wchar_t* folder)>& visit);

// A folder holds business data: more than 3 of its sub-folders are named (in any case)
// "Contacts", "Leads", "Todos", "Notes", "CalendarNotes", "Logs" or "MultiBus". Checked before
// a backup folder is restored.
bool IsDataFolder(const wchar_t* folder);

// The uninstaller's question; "Delete All" deletes the data root with everything in it
// (DeleteAllDataFolders), "No" keeps it.
extern const wchar_t kDeleteDataFoldersText[];
extern const wchar_t kDeleteDataFoldersTitle[];
extern const wchar_t kDeleteDataFoldersDeleteButton[]; // "Delete All"
extern const wchar_t kDeleteDataFoldersKeepButton[];   // "No"
// Deletes the data root with every business, log and web file in it (attributes cleared
// first); true when it is gone.
bool DeleteAllDataFolders();
