#include "quarn/net/UpnpGateway.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/net/HttpMessageText.h"
#include "quarn/net/HttpUrl.h"
#include "quarn/net/PlainSocket.h"
#include "quarn/net/SocketOwner.h"
#include "quarn/net/SsdpSearch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr size_t kDescriptionSize = 8192;
constexpr DWORD kDescriptionTimeoutMs = 20000;
constexpr DWORD kSoapTimeoutMs = 23192;
constexpr size_t kSoapReplySize = 8191;

const char* const kServices[] = {"WANIPConnection:1", "WANPPPConnection:1"};

void CopyText(char* out, size_t capacity, const char* text, size_t n) {
    if (n >= capacity)
        n = capacity - 1;
    memcpy(out, text, n);
    out[n] = 0;
}

// An answer (terminated text of count bytes) is whole once its headers ended and the body
// its Content-Length announced arrived; without one only the device's close ends it.
bool IsWholeAnswer(const char* text, size_t count) {
    const char* body = FindHttpBody(text);
    LHttpHeaderField length;
    if (!body || !FindHttpHeaderField(text, "Content-Length", length))
        return false;
    std::string digits(length.value, length.valueLength);
    return count >= size_t(body - text) + size_t(strtoul(digits.c_str(), nullptr, 10));
}

// Reads until the device closes, the answer is whole, or the buffer is full.
LWaitResult ReceiveAnswer(LJobContext& job, SOCKET socket, LByteBuffer& reply) {
    std::unique_ptr<char[]> bytes(new char[kSoapReplySize + 1]);
    size_t count = 0;
    bytes[0] = 0;
    LWaitResult result = kWaitDone;
    while (count < kSoapReplySize && !IsWholeAnswer(bytes.get(), count)) {
        size_t got = 0;
        result = ReceivePlain(job, socket, bytes.get() + count, kSoapReplySize - count, &got,
                              kSoapTimeoutMs);
        if (result != kWaitDone)
            break;
        count += got;
        bytes[count] = 0;
    }
    reply.Append(bytes.get(), count);
    reply.Terminate();
    // The device closing (or going silent) ends the answer; only a cancel is an error.
    return result == kWaitCancelled ? kWaitCancelled : kWaitDone;
}

// The host part (with its port) and the path of a location "http://host[:port]/path".
bool SplitLocation(const char* location, char host[260], char* path, size_t pathCapacity) {
    if (_strnicmp(location, "http://", 7) != 0)
        return false;
    SplitHttpUrl(location, host, path, pathCapacity);
    return host[0] != 0;
}

} // namespace

const char* FindUpnpElement(const char* xml, const char* name) {
    char tag[64];
    snprintf(tag, sizeof tag, "<%s", name);
    return strstr(xml, tag);
}

bool FindUpnpElementText(const char* xml, const char* name, char* text, size_t capacity) {
    text[0] = 0;
    const char* start = FindUpnpElement(xml, name);
    if (!start)
        return false;
    const char* open = strchr(start, '>');
    if (!open)
        return false;
    ++open;
    CopyText(text, capacity, open, strcspn(open, "<"));
    return true;
}

bool FindUpnpControl(const char* description, const char* descriptionHost, const char* service,
                     LUpnpService& found) {
    char type[96];
    snprintf(type, sizeof type, "<serviceType>urn:schemas-upnp-org:service:%s", service);
    const char* at = strstr(description, type);
    if (!at)
        return false;
    char control[1024];
    if (!FindUpnpElementText(at, "controlURL>", control, sizeof control) || !control[0])
        return false;
    found.name = service;
    if (SplitLocation(control, found.host, found.controlPath, sizeof found.controlPath))
        return true;
    CopyText(found.host, sizeof found.host, descriptionHost, strlen(descriptionHost));
    snprintf(found.controlPath, sizeof found.controlPath, "%s%s", control[0] == '/' ? "" : "/",
             control);
    return true;
}

LWaitResult CallUpnpAction(LJobContext& job, const LUpnpService& service, const char* action,
                           const char* arguments, LByteBuffer& reply) {
    reply.Clear();
    reply.Terminate();
    LByteBuffer body;
    body.AppendFormat("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>"
                      "<u:%s xmlns:u=\"urn:schemas-upnp-org:service:%s\">%s</u:%s></s:Body>"
                      "</s:Envelope>",
                      action, service.name, arguments, action);
    LByteBuffer request;
    request.AppendFormat("POST %s HTTP/1.1\r\nHost: %s\r\nCONTENT-LENGTH: %d\r\n"
                         "CONTENT-TYPE: text/xml; charset=\"utf-8\"\r\n"
                         "SOAPACTION: \"urn:schemas-upnp-org:service:%s#%s\"\r\n\r\n%s",
                         service.controlPath, service.host, int(body.Length()), service.name,
                         action, body.Text());
    LSocketOwner socket;
    LWaitResult result = ConnectToHost(job, socket.Ref(), service.host, 80, kSoapTimeoutMs);
    if (result == kWaitDone)
        result = HttpSendText(job, socket.Get(), request.Text(), kSoapTimeoutMs);
    if (result == kWaitDone)
        result = ReceiveAnswer(job, socket.Get(), reply);
    return result;
}

LWaitResult ForEachUpnpService(LJobContext& job,
                               const std::function<LWaitResult(const LUpnpService&)>& action) {
    LSsdpSearch search;
    if (!search.Start())
        return kWaitFailed;
    for (;;) {
        char location[260];
        LWaitResult result = search.NextLocation(job, location);
        if (result != kWaitDone)
            return result;
        char host[260];
        char path[1024];
        if (!SplitLocation(location, host, path, sizeof path))
            continue;
        LByteBuffer description;
        result = HttpGet(job, location, description, kDescriptionSize, kDescriptionTimeoutMs);
        if (result == kWaitCancelled)
            return result;
        if (result != kWaitDone)
            continue;
        for (const char* name : kServices) {
            LUpnpService service;
            if (!FindUpnpControl(description.Text(), host, name, service))
                continue;
            result = action(service);
            if (result != kWaitFailed)
                return result;
        }
    }
}
