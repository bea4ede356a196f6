#pragma once
// Integers kept as text in records and settings.

// Blanks skipped, an optional sign and the leading digits, saturated to the int range; 0 when
// there are no digits. A stored -1 reads as -1.
int ParseLeadingInt(const wchar_t* text);
