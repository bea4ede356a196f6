#include "crm/web/CompanyProfiles.h"

#include "crm/business/BusinessFolders.h"
#include "crm/web/WebAccounts.h"
#include "quarn/base/TextConvert.h"
#include "quarn/csv/LCsvTokenizer.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecord.h"

#include <cwchar>

void ListCompanyProfiles(std::vector<CompanyProfile>& out) {
    out.clear();
    CompanyProfile primary;
    CopyStringW(DataRootFolder(), primary.folder, 260);
    GetBusinessName(primary.folder, primary.name);
    out.push_back(primary);
    wchar_t multiBus[260];
    GetMultiBusFolder(multiBus);
    LFileFinder finder;
    for (bool found = finder.First(multiBus, L"*"); found; found = finder.Next()) {
        if (!finder.IsFolder() || finder.IsDotEntry())
            continue;
        CompanyProfile profile;
        JoinPath(profile.folder, multiBus, finder.Name(), L"");
        GetBusinessName(profile.folder, profile.name);
        out.push_back(profile);
    }
}

bool ProfilesListContains(const LRecord& account, const wchar_t* companyName) {
    LString profiles;
    account.GetLString(kWebProfiles, profiles);
    for (LCsvTokenizer names(profiles.Text()); !names.AtEnd(); names.Next())
        if (wcscmp(names.Field(), companyName) == 0)
            return true;
    return false;
}

bool IsProfileAllowed(const LRecord& account, const wchar_t* companyName) {
    return IsWebAdministrator(account) || ProfilesListContains(account, companyName);
}

void ListAllowedProfiles(const LRecord& account, std::vector<CompanyProfile>& out) {
    std::vector<CompanyProfile> all;
    ListCompanyProfiles(all);
    out.clear();
    for (const CompanyProfile& profile : all)
        if (IsProfileAllowed(account, profile.name))
            out.push_back(profile);
}

bool FindProfileFolder(const wchar_t* companyName, wchar_t* out260) {
    wchar_t name[260];
    GetBusinessName(DataRootFolder(), name);
    if (wcscmp(name, companyName) == 0) {
        CopyStringW(DataRootFolder(), out260, 260);
        return true;
    }
    return FindMultiBusFolderByName(companyName, out260);
}

bool IsCompanyProfileFolder(const wchar_t* folder) {
    if (!folder || !*folder)
        return false;
    if (_wcsicmp(folder, DataRootFolder()) == 0)
        return true;
    wchar_t parent[260];
    GetDirectoryPart(parent, folder);
    wchar_t multiBus[260];
    GetMultiBusFolder(multiBus);
    wchar_t name[260];
    GetFileNamePart(name, folder);
    return _wcsicmp(parent, multiBus) == 0 && name[0] && wcscmp(name, L".") != 0 &&
           wcscmp(name, L"..") != 0 && IsDirectory(folder);
}
