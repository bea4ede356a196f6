#pragma once
// Small text helpers of the XML parser and writer.

#include <cstddef>

class LString;
class LByteBuffer;

// Tab, LF, CR and space.
bool IsXmlSpace(wchar_t c);
// Removes the characters 1 to 32 (control characters and blanks) at both ends.
void TrimControlChars(LString& text);
// Moves the cursor past one line break (CR LF, LF CR, CR or LF), if it is at one.
void SkipLineBreak(const wchar_t*& cursor);
// Copies the text up to the next CR or LF (or the end) into out and moves the cursor there.
void ReadTextLine(const wchar_t*& cursor, LString& out);
// Appends text as UTF-8 with the double quote, ampersand, less-than and greater-than signs as
// "&quot;", "&amp;", "&lt;" and "&gt;" (the apostrophe stays as it is).
void AppendXmlEscaped(LByteBuffer& out, const wchar_t* text);
// Appends text as UTF-8 without escaping (names, comments, CDATA sections).
void AppendXmlRaw(LByteBuffer& out, const wchar_t* text);
