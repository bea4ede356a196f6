#pragma once
// Company profiles: the businesses a web user may work in, each named by its company name.
// The primary business is the data root; further ones are the folders under "MultiBus".

#include <vector>

class LRecord;

struct CompanyProfile {
    wchar_t name[260];
    wchar_t folder[260];
};

// The primary business first, then every business under "MultiBus" in folder order.
void ListCompanyProfiles(std::vector<CompanyProfile>& out);
// The account's "Profiles" holds the name (comma-separated, names may be quoted).
bool ProfilesListContains(const LRecord& account, const wchar_t* companyName);
// An administrator may open every profile, anyone else those named in "Profiles".
bool IsProfileAllowed(const LRecord& account, const wchar_t* companyName);
// The profiles the account may open, in the order of ListCompanyProfiles.
void ListAllowedProfiles(const LRecord& account, std::vector<CompanyProfile>& out);
// The folder of the profile with that company name (the primary business first); false when
// none has it.
bool FindProfileFolder(const wchar_t* companyName, wchar_t* out260);
// The folder is the data root or a business folder directly under "MultiBus".
bool IsCompanyProfileFolder(const wchar_t* folder);
