#include "crm/options/MiscRecords.h"

#include "crm/business/BusinessFolders.h"
#include "crm/records/RecordTables.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecord.h"

#include <cwchar>

const wchar_t kMiscRecordUnreadableText[] =
    L"The settings of this business cannot be read just now (another program may be using "
    L"them). Nothing was saved; please try again.";

namespace {

// Folder paths compared as Windows does: ignoring case and a trailing backslash.
std::wstring FolderKey(const wchar_t* folder) {
    std::wstring key(folder);
    while (!key.empty() && (key.back() == L'\\' || key.back() == L'/'))
        key.pop_back();
    for (wchar_t& c : key)
        c = towlower(c);
    return key;
}

BusinessEntry EntryOf(const wchar_t* folder) {
    wchar_t name[kPathSize];
    GetBusinessName(folder, name);
    return {folder, name};
}

} // namespace

bool OpenMiscRecordForEdit(const BusinessOptions& options, const wchar_t* id, LRecord& record) {
    wchar_t misc[kPathSize];
    GetMiscFolder(options, misc);
    if (!LRecord::Exists(misc, id)) {
        record.OpenOrCreate(id, misc);
        return true;
    }
    return record.Open(id, misc);
}

std::vector<BusinessEntry> ListBusinesses() {
    std::vector<BusinessEntry> out;
    out.push_back(EntryOf(DataRootFolder()));
    ForEachMultiBusFolder([&out](const wchar_t* folder) {
        out.push_back(EntryOf(folder));
        return true;
    });
    return out;
}

bool IsBusinessNameTaken(const wchar_t* name, const wchar_t* ownFolder) {
    std::wstring own = FolderKey(ownFolder);
    for (const BusinessEntry& business : ListBusinesses()) {
        if (FolderKey(business.folder.c_str()) != own && _wcsicmp(business.name.c_str(), name) == 0)
            return true;
    }
    return false;
}
