#include "quarn/web/WebRequest.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LTextBuffer.h"

#include <cstring>
#include <cwchar>

LWaitResult SendText(LConnection& connection, LJobContext& job, const char* text, DWORD timeout) {
    return connection.Send(job, text, strlen(text), timeout);
}

LWaitResult WebRequest::Send(const char* text) {
    return SendText(*connection, *thread, text, 600000);
}

LWaitResult WebRequest::SendConstant(const char* text) {
    return SendText(*connection, *thread, text, 20000);
}

int WebRequest::Printf(const wchar_t* format, ...) {
    LByteBuffer out;
    out.Reserve(8192);
    va_list args;
    va_start(args, format);
    out.FormatWideV(format, args);
    va_end(args);
    connection->Send(*thread, out.Data(), out.Length(), static_cast<DWORD>(out.Length()) + 60000);
    return static_cast<int>(out.Length());
}

int WebRequest::PrintfA(const char* format, ...) {
    LByteBuffer out;
    out.Reserve(8192);
    va_list args;
    va_start(args, format);
    out.FormatV(format, args);
    va_end(args);
    connection->Send(*thread, out.Data(), out.Length(), static_cast<DWORD>(out.Length()) + 20000);
    return static_cast<int>(out.Length());
}

void WebRequest::Redirect(const wchar_t* url) {
    LString clean;
    for (const wchar_t* p = url; *p; ++p)
        if (*p != L'\r' && *p != L'\n')
            clean.AppendChar(*p);
    LByteBuffer location;
    location.AppendWideAsUtf8(clean.Text());
    LByteBuffer response;
    response.AppendFormat("HTTP/1.1 302 Found\r\nLocation: %s\r\nContent-Length: 0\r\n\r\n",
                          location.Text());
    connection->Send(*thread, response.Data(), response.Length(), 20000);
    keepAliveAfterHandler = true;
}

void ParseCookieHeader(const wchar_t* header, LStringMap& cookies) {
    const wchar_t* p = header;
    while (*p) {
        const wchar_t* name = p;
        while (*p && *p != L'=' && *p != L';')
            ++p;
        LString key;
        key.Assign(name, static_cast<size_t>(p - name));
        if (*p == L'=')
            ++p;
        const wchar_t* value = p;
        while (*p && *p != L';')
            ++p;
        LString raw;
        raw.Assign(value, static_cast<size_t>(p - value));
        if (*p == L';')
            ++p;
        while (*p == L' ')
            ++p;
        if (key.IsEmpty())
            continue;
        wchar_t decoded[260];
        DecodeUrlText(decoded, raw.Text());
        cookies.Set(key.Text(), decoded);
    }
}
