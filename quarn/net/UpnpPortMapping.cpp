#include "quarn/net/UpnpPortMapping.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/net/NetAddress.h"
#include "quarn/net/UpnpGateway.h"

#include <cstring>

namespace {

constexpr char kFault[] = "<faultstring>";

// One of the needles stands between "<name" and the element's end tag.
bool ElementContains(const char* answer, const char* name, const char* const* needles,
                     size_t count) {
    const char* start = FindUpnpElement(answer, name);
    if (!start)
        return false;
    const char* end = strstr(start, "</");
    size_t length = end ? size_t(end - start) : strlen(start);
    for (size_t i = 0; i < count; ++i) {
        const char* found = strstr(start, needles[i]);
        if (found && size_t(found - start) < length)
            return true;
    }
    return false;
}

// Steps a to c: a configured connection with address translation and an external address.
LWaitResult ReadExternalAddress(LJobContext& job, const LUpnpService& service,
                                char external[260]) {
    LByteBuffer answer;
    LWaitResult result = CallUpnpAction(job, service, "GetConnectionTypeInfo", "", answer);
    if (result == kWaitCancelled)
        return result;
    static const char* const kUnconfigured[] = {"Unconfigured"};
    if (result == kWaitDone && ElementContains(answer.Text(), "NewConnectionType", kUnconfigured, 1))
        return kWaitFailed;
    result = CallUpnpAction(job, service, "GetNATRSIPStatus", "", answer);
    if (result == kWaitCancelled)
        return result;
    static const char* const kNatOff[] = {">0", ">F", ">f"};
    if (result == kWaitDone && ElementContains(answer.Text(), "NewNATEnabled", kNatOff, 3))
        return kWaitFailed;
    result = CallUpnpAction(job, service, "GetExternalIPAddress", "", answer);
    if (result != kWaitDone)
        return result;
    return FindUpnpElementText(answer.Text(), "NewExternalIPAddress", external, 260) ? kWaitDone
                                                                                      : kWaitFailed;
}

// Fault-free answers only: a device that took the request but said nothing did not map.
bool AnsweredWithoutFault(const LByteBuffer& answer) {
    return answer.Length() > 0 && !strstr(answer.Text(), kFault);
}

} // namespace

int MapUpnpPort(LJobContext& job, const wchar_t* localAddress, uint16_t localPort,
                wchar_t* externalAddress, size_t capacity, uint16_t publicPort, bool* refused) {
    if (capacity)
        externalAddress[0] = 0;
    if (refused)
        *refused = false;
    LUtf8Temp local(localAddress);
    return ForEachUpnpService(job, [&](const LUpnpService& service) {
        char external[260];
        LWaitResult result = ReadExternalAddress(job, service, external);
        if (result != kWaitDone)
            return result;
        LByteBuffer arguments;
        arguments.AppendFormat(
            "<NewRemoteHost></NewRemoteHost><NewExternalPort>%d</NewExternalPort>"
            "<NewProtocol>%s</NewProtocol><NewInternalPort>%d</NewInternalPort>"
            "<NewInternalClient>%s</NewInternalClient><NewEnabled>1</NewEnabled>"
            "<NewPortMappingDescription>Corvane Customer Database %s Redirection"
            "</NewPortMappingDescription><NewLeaseDuration>0</NewLeaseDuration>",
            int(publicPort), "TCP", int(localPort), local.Text(), "TCP");
        LByteBuffer answer;
        result = CallUpnpAction(job, service, "AddPortMapping", arguments.Text(), answer);
        if (result != kWaitDone)
            return result;
        if (strstr(answer.Text(), kFault)) {
            if (refused)
                *refused = true;
            return kWaitFailed;
        }
        if (!AnsweredWithoutFault(answer))
            return kWaitFailed;
        wchar_t address[260];
        Utf8ToWide(260, address, external);
        if (ResolveHostFirstAddress(address) == 0)
            return kWaitFailed;
        if (capacity)
            lstrcpynW(externalAddress, address, int(capacity < 260 ? capacity : 260));
        return kWaitDone;
    });
}

int DeleteUpnpPortMapping(LJobContext& job, uint16_t publicPort) {
    LByteBuffer arguments;
    arguments.AppendFormat("<NewRemoteHost></NewRemoteHost><NewExternalPort>%d</NewExternalPort>"
                           "<NewProtocol>TCP</NewProtocol>",
                           int(publicPort));
    return ForEachUpnpService(job, [&](const LUpnpService& service) {
        LByteBuffer answer;
        LWaitResult result =
            CallUpnpAction(job, service, "DeletePortMapping", arguments.Text(), answer);
        if (result != kWaitDone)
            return result;
        return AnsweredWithoutFault(answer) ? kWaitDone : kWaitFailed;
    });
}
