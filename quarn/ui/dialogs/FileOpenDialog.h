#pragma once
// The shell's file-open dialog (Windows Vista and later), whose chosen items all come back as
// paths on disk: stream items are first copied into the temporary folder, under a progress
// dialog when there is something to copy.

#include <windows.h>
#include <shobjidl.h>

#include <vector>

class LStringList;

struct LFileOpenRequest {
    HWND owner = nullptr;
    LStringList* results = nullptr;
    const wchar_t* title = nullptr;
    // In and out: 260 characters; the folder of the first chosen file-system item afterwards.
    wchar_t* startFolder = nullptr;
    const COMDLG_FILTERSPEC* filters = nullptr;
    UINT filterCount = 0;
    // The filter shown first, counted from 1 (as OPENFILENAME's nFilterIndex).
    UINT filterIndex = 1;
    const wchar_t* defaultExtension = nullptr;
};

// True when files were chosen and all were imported; false when the dialog was cancelled,
// the import was cancelled, or the dialog could not be created.
bool ShowFileOpenDialog(const LFileOpenRequest& request);

// Turns "name\0pattern\0name\0pattern\0\0" into {name, pattern} pairs pointing into the
// string; the pairs replace what the array held. Answers their number.
UINT ParseFileDialogFilter(const wchar_t* filter, std::vector<COMDLG_FILTERSPEC>* array);
