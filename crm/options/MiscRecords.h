#pragma once
// The business's settings records Misc\Company and Misc\Options opened for editing, and the
// business names that must stay unique across the installation (web rights go by name).

#include <string>
#include <vector>

class BusinessOptions;
class LRecord;

// "The settings of this business cannot be read just now (another program may be using them).
// Nothing was saved; please try again."
extern const wchar_t kMiscRecordUnreadableText[];

// Opens Misc\<id> of the business: a missing record is bound to be created by its first save;
// false, record unbound, when the file exists but cannot be read. Such a record is never
// overwritten with defaults.
bool OpenMiscRecordForEdit(const BusinessOptions& options, const wchar_t* id, LRecord& record);

// True when a business other than the one in ownFolder (the primary business, then each one
// under MultiBus) has the name, compared ignoring case.
bool IsBusinessNameTaken(const wchar_t* name, const wchar_t* ownFolder);

struct BusinessEntry {
    std::wstring folder;
    std::wstring name; // "[Change the company name]" when unset
};
// The primary business, then each business under MultiBus in folder order.
std::vector<BusinessEntry> ListBusinesses();
