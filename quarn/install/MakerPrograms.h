#pragma once
// Whether one of the maker's other programs is installed, as its own settings keys show.

// The key "Software\Vantor Software\<program>\Settings" exists under HKEY_LOCAL_MACHINE or
// HKEY_CURRENT_USER; unless limited to the current root also "Software\Vantor Larkfield
// Sound\<program>\Settings".
bool IsRelatedProgramInstalled(const wchar_t* program, bool currentRootOnly);
// The key "Software\Vantor Software\<program>" or "Software\Vantor Larkfield Sound\<program>"
// exists under either hive.
bool IsMakerProgramInstalled(const wchar_t* program);
