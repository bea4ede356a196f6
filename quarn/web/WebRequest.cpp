#include "quarn/web/WebRequest.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/web/HttpAnswers.h"

#include <cstring>
#include <cwchar>

LWaitResult SendText(LConnection& connection, LJobContext& job, const char* text, DWORD timeout) {
    return connection.Send(job, text, strlen(text), timeout);
}

LWaitResult WebRequest::Written() {
    if (m_output.Length() >= kFlushBytes)
        Flush();
    return m_sendFailed ? kWaitFailed : kWaitDone;
}

bool WebRequest::Flush() {
    if (!m_sendFailed && !m_output.IsEmpty()) {
        DWORD timeout = static_cast<DWORD>(m_output.Length()) + 60000;
        m_sendFailed =
            connection->Send(*thread, m_output.Data(), m_output.Length(), timeout) != kWaitDone;
    }
    m_output.Clear();
    return !m_sendFailed;
}

LWaitResult WebRequest::Send(const char* text) {
    m_output.AppendText(text);
    return Written();
}

LWaitResult WebRequest::SendConstant(const char* text) {
    return Send(text);
}

int WebRequest::Printf(const wchar_t* format, ...) {
    size_t before = m_output.Length();
    va_list args;
    va_start(args, format);
    m_output.FormatWideV(format, args);
    va_end(args);
    int length = static_cast<int>(m_output.Length() - before);
    Written();
    return length;
}

int WebRequest::PrintfA(const char* format, ...) {
    size_t before = m_output.Length();
    va_list args;
    va_start(args, format);
    m_output.FormatV(format, args);
    va_end(args);
    int length = static_cast<int>(m_output.Length() - before);
    Written();
    return length;
}

void WebRequest::Redirect(const wchar_t* url) {
    LString clean;
    for (const wchar_t* p = url; *p; ++p)
        if (*p != L'\r' && *p != L'\n')
            clean.AppendChar(*p);
    LByteBuffer location;
    location.AppendWideAsUtf8(clean.Text());
    m_output.AppendFormat("HTTP/1.1 302 Found\r\nLocation: %s\r\n" HTTP_NOSNIFF_LINE
                          "Content-Length: 0\r\n\r\n",
                          location.Text());
    Written();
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
