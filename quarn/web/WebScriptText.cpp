#include "quarn/web/WebScriptText.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/web/WebRequest.h"

#include <cstring>
#include <cwchar>

namespace {

void AppendEscape(LByteBuffer& out, uint32_t unit) {
    char escape[8];
    FormatStringA(escape, sizeof escape, "\\u%04x", unit);
    out.AppendText(escape);
}

} // namespace

void AppendScriptString(LByteBuffer& out, const wchar_t* text) {
    for (const wchar_t* p = text; p && *p; ++p) {
        wchar_t c = *p;
        switch (c) {
        case L'\\':
            out.AppendText("\\\\");
            continue;
        case L'\'':
            out.AppendText("\\'");
            continue;
        case L'"':
            out.AppendText("\\\"");
            continue;
        case L'\n':
            out.AppendText("\\n");
            continue;
        case L'\r':
            out.AppendText("\\r");
            continue;
        case L'\t':
            out.AppendText("\\t");
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == L'<' || c == L'>' || c == L'&' || c == 0x2028 || c == 0x2029) {
            AppendEscape(out, c);
        } else if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            out.AppendWideAsUtf8(p, 2);
            ++p;
        } else {
            out.AppendWideAsUtf8(p, 1);
        }
    }
    out.Terminate();
}

void AppendScriptStringUtf8(LByteBuffer& out, const char* utf8) {
    LString wide;
    wide.AssignUtf8(utf8);
    AppendScriptString(out, wide.Text());
}

bool IsLocalPageTarget(const wchar_t* target) {
    if (!target || !*target)
        return false;
    if (wcsstr(target, L"//") || wcschr(target, L'\\'))
        return false;
    bool pathStarted = false;
    for (const wchar_t* p = target; *p; ++p) {
        if (*p < 0x20 || *p == 0x7F)
            return false;
        if (*p == L'/' || *p == L'?' || *p == L'#')
            pathStarted = true;
        if (*p == L':' && !pathStarted)
            return false;
    }
    return true;
}

const wchar_t* LocalPageTargetOr(const wchar_t* target, const wchar_t* fallback) {
    return IsLocalPageTarget(target) ? target : fallback;
}

void LocalTargetFromReferer(const WebRequest& request, const wchar_t* fallback, LString& out) {
    out.Assign(fallback);
    const wchar_t* referer = request.headers.Get(L"Referer", L"");
    const wchar_t* host = request.headers.Get(L"Host", L"");
    const wchar_t* rest = wcsstr(referer, L"://");
    if (!rest || !*host)
        return;
    rest += 3;
    size_t hostLength = wcslen(host);
    if (_wcsnicmp(rest, host, hostLength) != 0 || (rest[hostLength] && rest[hostLength] != L'/'))
        return;
    const wchar_t* path = rest + hostLength;
    if (*path == L'/')
        ++path;
    if (IsLocalPageTarget(path))
        out.Assign(path);
}

void MakeLogonRedirectTarget(const wchar_t* pageName, const char* parameterForm, LString& out) {
    if (strlen(parameterForm) >= 260) {
        out.Assign(L"logon");
        return;
    }
    LString parameters;
    parameters.AssignUtf8(parameterForm);
    out.Clear();
    out.AppendFormatEscaped(L"logon?onok=%U%%3F%U", pageName, parameters.Text());
}
