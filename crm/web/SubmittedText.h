#pragma once
// A text as the browser sends it back: a text area or a hidden control carries each line break
// (CR LF, CR or LF) as CR LF, a text input drops them all. Comparing a submitted value with
// the shown one in this form tells an edit from the browser's own rewriting.

class LString;

void AsSubmittedText(const wchar_t* value, bool keepsBreaks, LString& out);
