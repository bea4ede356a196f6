#include "quarn/ui/dialogs/FileOpenDialog.h"

#include "quarn/files/LPaths.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/dialogs/FileImport.h"
#include "quarn/ui/progress/LProgressDialog.h"

#include <shlobj.h>
#include <wchar.h>

namespace {

// Runs the import under the progress dialog.
class LImportProgressDialog : public LProgressDialog {
public:
    explicit LImportProgressDialog(LFileImportJob* job)
        : LProgressDialog(L"Importing Files"), m_job(job) {}
    void RunJob() override { result = RunFileImport(*m_job, *this); }
    int result = 1;

private:
    LFileImportJob* m_job;
};

void SetStartFolder(IFileOpenDialog* dialog, const wchar_t* folder) {
    PIDLIST_ABSOLUTE list = nullptr;
    if (FAILED(SHParseDisplayName(folder, nullptr, &list, 0, nullptr)) || !list)
        return;
    IShellItem* item = nullptr;
    if (SUCCEEDED(SHCreateItemFromIDList(list, IID_IShellItem, reinterpret_cast<void**>(&item)))) {
        dialog->SetFolder(item);
        item->Release();
    }
    CoTaskMemFree(list);
}

// The folder of the first item with a file-system path becomes the next start folder.
void RememberFolder(IShellItem* const* items, size_t count, wchar_t* startFolder) {
    for (size_t i = 0; i < count; ++i) {
        wchar_t* path = nullptr;
        if (SUCCEEDED(items[i]->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path) {
            wchar_t cut[kPathSize];
            wcsncpy(cut, path, kPathSize - 1);
            cut[kPathSize - 1] = 0;
            CoTaskMemFree(path);
            GetDirectoryPart(startFolder, cut);
            return;
        }
    }
}

bool ImportChosenItems(const LFileOpenRequest& request, IShellItemArray* chosen) {
    DWORD count = 0;
    chosen->GetCount(&count);
    std::vector<IShellItem*> items;
    for (DWORD i = 0; i < count; ++i) {
        IShellItem* item = nullptr;
        if (SUCCEEDED(chosen->GetItemAt(i, &item)) && item)
            items.push_back(item);
    }
    if (request.startFolder)
        RememberFolder(items.data(), items.size(), request.startFolder);

    LFileImportJob job;
    job.items = items.data();
    job.count = items.size();
    job.results = request.results;
    GetTempPathW(kPathSize, job.tempFolder);
    size_t length = wcslen(job.tempFolder);
    if (length > 0 && job.tempFolder[length - 1] == L'\\')
        job.tempFolder[length - 1] = 0;
    job.totalBytes = SumStreamItemSizes(job.items, job.count);

    int result;
    if (job.totalBytes > 0) {
        LImportProgressDialog progress(&job);
        progress.Run(request.owner);
        result = progress.result;
    } else {
        LPlainJobContext plain;
        result = RunFileImport(job, plain);
    }
    for (IShellItem* item : items)
        item->Release();
    return result == 0;
}

} // namespace

UINT ParseFileDialogFilter(const wchar_t* filter, std::vector<COMDLG_FILTERSPEC>* array) {
    array->clear();
    const wchar_t* p = filter;
    while (p && *p) {
        const wchar_t* name = p;
        const wchar_t* pattern = name + wcslen(name) + 1;
        if (!*pattern)
            break; // a name without a pattern ends the list
        array->push_back({name, pattern});
        p = pattern + wcslen(pattern) + 1;
    }
    return UINT(array->size());
}

bool ShowFileOpenDialog(const LFileOpenRequest& request) {
    bool uninitialize = false;
    InitComForThread(&uninitialize);
    bool chosen = false;
    IFileOpenDialog* dialog = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IFileOpenDialog, reinterpret_cast<void**>(&dialog))) &&
        dialog) {
        if (request.title)
            dialog->SetTitle(request.title);
        if (request.defaultExtension)
            dialog->SetDefaultExtension(request.defaultExtension);
        if (request.startFolder && request.startFolder[0])
            SetStartFolder(dialog, request.startFolder);
        FILEOPENDIALOGOPTIONS options = 0;
        dialog->GetOptions(&options);
        dialog->SetOptions(options | FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST);
        if (request.filterCount) {
            dialog->SetFileTypes(request.filterCount, request.filters);
            dialog->SetFileTypeIndex(request.filterIndex);
        }
        if (SUCCEEDED(dialog->Show(request.owner))) {
            IShellItemArray* results = nullptr;
            if (SUCCEEDED(dialog->GetResults(&results)) && results) {
                chosen = ImportChosenItems(request, results);
                results->Release();
            }
        }
        dialog->Release();
    }
    if (uninitialize)
        CoUninitialize();
    return chosen;
}
