#include "quarn/base/TextConvert.h"
#include "quarn/ui/dialogs/FileDialogs.h"

#include "quarn/base/LStringList.h"
#include "quarn/files/LPaths.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/dialogs/FileOpenDialog.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <stdio.h>
#include <wchar.h>

namespace {

int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM, LPARAM start) {
    if (message == BFFM_INITIALIZED && start && *reinterpret_cast<wchar_t*>(start))
        SendMessageW(window, BFFM_SETSELECTIONW, TRUE, start);
    return 0;
}

void CopyPath(wchar_t* out, const wchar_t* text) {
    wcsncpy(out, text, kPathSize - 1);
    out[kPathSize - 1] = 0;
}

} // namespace

bool BrowseForFolder(HWND owner, wchar_t* path, const wchar_t* title) {
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(path);
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
    if (!list)
        return false;
    wchar_t chosen[MAX_PATH] = L"";
    bool ok = SHGetPathFromIDListW(list, chosen) && chosen[0];
    CoTaskMemFree(list);
    if (ok)
        CopyPath(path, chosen);
    return ok;
}

bool ChooseCsvExportFile(HWND owner, wchar_t* path) {
    wchar_t documents[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_COMMON_DOCUMENTS, nullptr, SHGFP_TYPE_CURRENT, documents);
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"All Files\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = kPathSize - 1;
    dialog.lpstrInitialDir = documents;
    dialog.lpstrTitle = L"Export to CSV";
    dialog.lpstrDefExt = L"csv";
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return GetSaveFileNameW(&dialog) != FALSE;
}

bool ShowPdfSaveDialog(HWND owner, wchar_t* path, wchar_t* folder) {
    wchar_t start[kPathSize] = L"";
    GetDirectoryPart(start, path);
    if (!start[0] && folder)
        CopyPath(start, folder);
    wchar_t file[kPathSize];
    GetFileNamePart(file, path);
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"PDF File\0*.pdf\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = kPathSize - 1;
    dialog.lpstrInitialDir = start[0] ? start : nullptr;
    dialog.lpstrTitle = L"Save As PDF";
    dialog.lpstrDefExt = L"pdf";
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&dialog))
        return false;
    CopyPath(path, file);
    if (folder)
        GetDirectoryPart(folder, file);
    return true;
}

bool ChoosePdfSaveFile(wchar_t* path, HWND owner, wchar_t* folder) {
    if (!ShowPdfSaveDialog(owner, path, folder))
        return false;
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return true;
    wchar_t text[kPathSize + 128];
    FormatStringW(text, kPathSize + 128,
                  L"File \"%s\" already exists. Do you want to overwrite it?", path);
    return AskYesNoWarning(L"Overwrite", owner, text, L"File Already Exists", L"Cancel");
}

DWORD FindFilterIndex(const wchar_t* filter, const wchar_t* extension) {
    if (!filter || !extension || !*extension)
        return 1;
    wchar_t wanted[64];
    FormatStringW(wanted, 64, L"*.%s", extension);
    DWORD index = 1;
    for (const wchar_t* p = filter; *p; ++index) {
        const wchar_t* pattern = p + wcslen(p) + 1;
        if (!*pattern)
            break;
        if (StrStrIW(pattern, wanted))
            return index;
        p = pattern + wcslen(pattern) + 1;
    }
    return 1;
}

bool ChooseFileToOpen(const wchar_t* defaultExtension, HWND owner, wchar_t* path,
                      const wchar_t* title, wchar_t* folder, const wchar_t* filter) {
    if (IsWindowsVistaOrLater()) {
        std::vector<COMDLG_FILTERSPEC> filters;
        LStringList chosen;
        LFileOpenRequest request;
        request.owner = owner;
        request.results = &chosen;
        request.title = title;
        request.startFolder = folder;
        request.filterCount = ParseFileDialogFilter(filter, &filters);
        request.filters = filters.data();
        request.filterIndex = FindFilterIndex(filter, defaultExtension);
        request.defaultExtension = defaultExtension;
        if (!ShowFileOpenDialog(request) || chosen.Count() == 0)
            return false;
        CopyPath(path, chosen.Item(0));
        return true;
    }
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = FindFilterIndex(filter, defaultExtension);
    dialog.lpstrFile = path;
    dialog.nMaxFile = kPathSize - 1;
    dialog.lpstrInitialDir = folder && folder[0] ? folder : nullptr;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = defaultExtension;
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog))
        return false;
    if (folder)
        GetDirectoryPart(folder, path);
    return true;
}
