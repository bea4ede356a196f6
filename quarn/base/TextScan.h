#pragma once
// Small scanners over wide texts; outputs of 260 characters keep at most 259 and are always
// terminated. A cursor argument is moved over what was read.

#include <cstddef>

class LByteBuffer;

// Copies up to the first character of delimiters or the end, then moves the cursor past the
// token and the run of delimiters after it.
void ReadTokenUntil(const wchar_t*& cursor, const wchar_t* delimiters, wchar_t* out260);
// Copies up to the first CR or LF; returns the count kept.
size_t CopyLineText(const wchar_t* text, wchar_t* out260);
// Copies the characters above space at the start of src; returns the count scanned (which may
// exceed the 259 kept).
size_t CopyToken(const wchar_t* src, wchar_t* dst260);
// CopyToken at the cursor, then moves past the token and the blanks (1 to 32) after it.
void ReadTokenAndSkipSpace(const wchar_t*& cursor, wchar_t* out260);
// Copies up to c (or the end) and moves past c.
void ReadUntilChar(const wchar_t*& cursor, wchar_t c, wchar_t* out260);
// Moves behind the first occurrence of text and answers true; else moves to the end and
// answers false.
bool SkipPastText(const wchar_t*& cursor, const wchar_t* text);
// The number of characters of text that occur in set.
size_t CountCharsInSet(const wchar_t* text, const wchar_t* set);
// Copies up to the first c or the end; returns the count kept.
size_t CopyUpToChar(const wchar_t* text, wchar_t c, wchar_t* out260);
// The narrow text after marker up to the next '<' (at most 259 bytes); false and out empty
// when the marker is absent.
bool ExtractTagText(const char* text, const char* marker, char* out260);
// Sets the buffer to the UTF-8 text "disableControlOnCheck()" (terminated).
void SetDisableControlScript(LByteBuffer& buffer);
