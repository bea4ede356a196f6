#pragma once
// Texts that the web pages put into scripts and links: the script-string escape, the check
// that a navigation target is a page of this server, and the logon redirect with its return
// target.

class LByteBuffer;
class LString;
struct WebRequest;

// Appends the text as UTF-8 for the inside of a script string in either quote: backslash,
// both quotes, '<', '>', '&', control characters and the line and paragraph separators
// become escapes, so the text can neither end the string nor the script element.
void AppendScriptString(LByteBuffer& out, const wchar_t* text);
// The same from a UTF-8 text.
void AppendScriptStringUtf8(LByteBuffer& out, const char* utf8);

// A target that stays on this server: not empty, no scheme (no ':' before the first '/', '?'
// or '#'), no "//", no backslash and no control character.
bool IsLocalPageTarget(const wchar_t* target);
// The target when it is local, else the fallback.
const wchar_t* LocalPageTargetOr(const wchar_t* target, const wchar_t* fallback);
// The path and query of a Referer header when it names this server (the request's Host), as
// a local target into out; else the fallback.
void LocalTargetFromReferer(const WebRequest& request, const wchar_t* fallback, LString& out);

// "logon?onok=<page>%3F<parameters>" for a request that needs a session, or just "logon" when
// the parameter text (the request's own, URL form) is 260 bytes or longer.
void MakeLogonRedirectTarget(const wchar_t* pageName, const char* parameterForm, LString& out);
