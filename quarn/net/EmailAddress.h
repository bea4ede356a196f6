#pragma once
// Address checks used by every e-mail field, and the clean-ups applied to what goes into the
// SMTP dialogue and the message headers.

#include <cstddef>

class LString;
class LStringList;

// One address: at most 320 characters; a local part of 1 to 64 atext characters and dots (no
// leading, trailing or double dot); a domain of 1 to 255 letters, digits, '-' and '.', with a
// dot, no double dot, beginning and ending with a letter or digit.
bool IsValidEmailAddress(const wchar_t* address);
// Addresses separated by commas, each with optional blanks and tabs around it, all valid.
bool IsValidEmailAddressList(const wchar_t* list);
// The addresses of a recipient text split at blanks, tabs and commas (empty pieces dropped).
void SplitRecipients(const wchar_t* recipients, LStringList& out);
// The text without CR and LF, so that a value cannot start a header or a command of its own.
void RemoveLineBreaks(const wchar_t* text, LString& out);
// A fax number with only its digits, '+' and '-'.
void CleanFaxNumber(const wchar_t* number, LString& out);
