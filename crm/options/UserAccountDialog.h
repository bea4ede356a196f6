#pragma once
// The "User Account" dialog: one web user's display name, e-mail address (the record id, in
// lower case), password, Enabled flag, privileges and the businesses a user or viewer may see.

#include <windows.h>

enum UserAccountControl : int {
    kAccountDisplayNameId = 102,
    kAccountEmailId = 104,
    kAccountPasswordId = 106,
    kAccountEnabledId = 108,
    kAccountAdministratorId = 110,
    kAccountUserId = 111,
    kAccountViewerId = 112,
    kAccountBusinessListId = 114,
};

extern const wchar_t kEnterAccountNameText[]; // "Please enter the Account Name."
extern const wchar_t kWrongEmailText[];
extern const wchar_t kEmailInUseText[];
extern const wchar_t kAccountExistsTitle[]; // "Account Already Exists"
extern const wchar_t kAccountRemovedText[];

// id null for a new account. True when the user confirmed and the account was saved.
bool RunUserAccountDialog(HWND owner, const wchar_t* id);
