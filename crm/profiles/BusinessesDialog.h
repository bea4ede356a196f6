#pragma once
// The "Multiple Businesses" dialog: lists the primary business and the businesses under
// "MultiBus" by company name, switches the active business, adds one through the quick-start
// wizard and deletes one with all its data. Each row keeps its own folder, so two businesses
// of one name are told apart by where they live.

#include <windows.h>

class BusinessOptions;

constexpr int kBusinessesTemplate = 50;
enum BusinessesControl {
    kBusinessListId = 103,
    kAddBusinessId = 106,
    kDeleteBusinessId = 107,
};

// True when the options may point at another business now: the user pressed Select, or
// cancelled after a delete moved the active business to the primary one.
bool RunBusinessesDialog(HWND owner, BusinessOptions& options);

extern const wchar_t kConfirmDeleteBusinessTitle[]; // "Confirm Delete"
