#pragma once
// The name filter of the record lists. The filter text and the names it is matched against go
// through the same lower-casing, the system's, which knows accented capitals ("É" is "é"); the
// C runtime's towlower knows only A to Z.

// Lower-cases the text in place.
void LowerCaseName(wchar_t* text);
// True when the filter (already lower case) is empty or the name, lower-cased, contains it.
bool NameMatchesFilter(const wchar_t* name, const wchar_t* filter);
