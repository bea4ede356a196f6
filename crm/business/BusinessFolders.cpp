#include "crm/business/BusinessFolders.h"

#include "crm/records/RecordFields.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecord.h"

#include <windows.h>

#include <cwchar>

const wchar_t kMultiBusFolder[] = L"MultiBus";
const wchar_t kDeleteDataFoldersText[] =
    L"Do you want to delete all data folders from your computer as well?";
const wchar_t kDeleteDataFoldersTitle[] = L"Confirm Delete Data Folders";
const wchar_t kDeleteDataFoldersDeleteButton[] = L"Delete All";
const wchar_t kDeleteDataFoldersKeepButton[] = L"No";

wchar_t* GetMultiBusFolder(wchar_t* out) {
    JoinFolderName(out, DataRootFolder(), kMultiBusFolder);
    MakeDirectory(out);
    return out;
}

bool CreateBusinessFolder(wchar_t* out) {
    wchar_t multiBus[kPathSize];
    GetMultiBusFolder(multiBus);
    // Creating the folder claims the number, so two processes never get the same one.
    for (int n = 1; n < 100000; ++n) {
        wchar_t number[16];
        FormatStringW(number, 16, L"%d", n);
        JoinFolderName(out, multiBus, number);
        if (CreateDirectoryW(out, nullptr))
            return true;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    out[0] = 0;
    return false;
}

bool GetBusinessName(const wchar_t* folder, wchar_t* out) {
    wchar_t misc[kPathSize];
    JoinFolderName(misc, folder, kMiscTable);
    LRecord company;
    if (!company.OpenIfExists(kCompanyRecord, misc)) {
        CopyStringW(kDefaultCompanyName, out, kPathSize);
        return false;
    }
    company.GetString(out, kCompanyName, kDefaultCompanyName);
    return company.FindField(kCompanyName) != nullptr;
}

void ForEachMultiBusFolder(const std::function<bool(const wchar_t* folder)>& visit) {
    wchar_t multiBus[kPathSize];
    JoinFolderName(multiBus, DataRootFolder(), kMultiBusFolder);
    LFileFinder finder;
    for (bool more = finder.First(multiBus, L"*"); more; more = finder.Next()) {
        if (finder.IsDotEntry() || !finder.IsFolder())
            continue;
        wchar_t folder[kPathSize];
        JoinFolderName(folder, multiBus, finder.Name());
        if (!visit(folder))
            return;
    }
}

bool FindMultiBusFolderByName(const wchar_t* name, wchar_t* out) {
    out[0] = 0;
    ForEachMultiBusFolder([&](const wchar_t* folder) {
        wchar_t businessName[kPathSize];
        GetBusinessName(folder, businessName);
        if (wcscmp(businessName, name) != 0)
            return true;
        CopyStringW(folder, out, kPathSize);
        return false;
    });
    return out[0] != 0;
}

bool IsDataFolder(const wchar_t* folder) {
    static const wchar_t* const kDataFolderNames[] = {
        L"Contacts", L"Leads", L"Todos", L"Notes", L"CalendarNotes", L"Logs", kMultiBusFolder};
    int matches = 0;
    LFileFinder finder;
    for (bool more = finder.First(folder, L"*"); more; more = finder.Next()) {
        if (finder.IsDotEntry() || !finder.IsFolder())
            continue;
        for (const wchar_t* name : kDataFolderNames) {
            if (_wcsicmp(finder.Name(), name) == 0) {
                ++matches;
                break;
            }
        }
        if (matches > 3)
            return true;
    }
    return false;
}

bool DeleteAllDataFolders() {
    const wchar_t* root = DataRootFolder();
    if (!root || !root[0])
        return false;
    return ForceDeleteFolderTree(root);
}
