#pragma once
// The save and open dialogs of exports, PDF files and imports, and the folder picker. Paths
// are 260-character buffers.

#include <windows.h>

// The folder picker (file-system folders only), starting at path; false when cancelled.
bool BrowseForFolder(HWND owner, wchar_t* path, const wchar_t* title);
// "Export to CSV" in the all-users documents folder; an existing file is chosen without an
// overwrite question (the export replaces it).
bool ChooseCsvExportFile(HWND owner, wchar_t* path);
// "Save As PDF", starting in the folder of a given path, else in folder; the chosen folder is
// kept in folder.
bool ShowPdfSaveDialog(HWND owner, wchar_t* path, wchar_t* folder);
// ShowPdfSaveDialog, then for an existing file the question whether to overwrite it; true to
// go on.
bool ChoosePdfSaveFile(wchar_t* path, HWND owner, wchar_t* folder);
// The shell's open dialog on Windows Vista and later, else the classic one; the filter is
// "name\0pattern\0...\0". The folder follows the chosen file.
bool ChooseFileToOpen(const wchar_t* defaultExtension, HWND owner, wchar_t* path,
                      const wchar_t* title, wchar_t* folder, const wchar_t* filter);

// The 1-based index of the filter entry whose pattern list holds "*.<extension>"; 1 when none.
DWORD FindFilterIndex(const wchar_t* filter, const wchar_t* extension);
