#include "UpnpPeers.h"

#include "quarn/net/NetAddress.h"
#include "quarn/net/SsdpSearch.h"

#include <cstdlib>
#include <cstring>

SsdpResponder::SsdpResponder() {
    EnsureWinsock();
    m_socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    SetSsdpTarget(&address);
    m_thread = std::thread([this] { Run(); });
}

SsdpResponder::~SsdpResponder() {
    SetSsdpTarget(nullptr);
    m_stopping = true;
    m_thread.join();
    closesocket(m_socket);
}

void SsdpResponder::SetLocation(const std::string& location) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_location = location;
}

int SsdpResponder::Searches() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_searches;
}

std::string SsdpResponder::LastSearch() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lastSearch;
}

void SsdpResponder::Run() {
    while (!m_stopping) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_socket, &readable);
        timeval step = {0, 50000};
        if (select(0, &readable, nullptr, nullptr, &step) != 1)
            continue;
        char datagram[2048];
        sockaddr_in from = {};
        int fromLength = sizeof from;
        int n = recvfrom(m_socket, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&from),
                         &fromLength);
        if (n <= 0)
            continue;
        std::string answer;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_searches;
            m_lastSearch.assign(datagram, size_t(n));
            if (!m_location.empty())
                answer = "HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=120\r\n"
                         "ST: urn:schemas-upnp-org:device:InternetGatewayDevice:1\r\n"
                         "Location: " + m_location + "\r\n\r\n";
        }
        if (!answer.empty())
            sendto(m_socket, answer.data(), int(answer.size()), 0,
                   reinterpret_cast<sockaddr*>(&from), fromLength);
    }
}

UpnpTestGateway::UpnpTestGateway() : m_server([this](SOCKET s) { Serve(s); }) {}

void UpnpTestGateway::SetAnswer(const std::string& path, const std::string& action,
                                const std::string& body) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_answers[path + "#" + action] = body;
}

std::string UpnpTestGateway::Location() const {
    return "http://" + m_server.HostText() + "/desc.xml";
}

std::vector<SoapCall> UpnpTestGateway::Calls() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_calls;
}

std::vector<std::string> UpnpTestGateway::Actions() {
    std::vector<std::string> actions;
    for (const SoapCall& call : Calls()) {
        std::string action = call.soapAction.substr(call.soapAction.find('#') + 1);
        if (!action.empty() && action.back() == '"')
            action.pop_back();
        actions.push_back(call.path + "#" + action);
    }
    return actions;
}

namespace {

std::string StandardAnswer(const std::string& action) {
    if (action == "GetConnectionTypeInfo")
        return "<NewConnectionType>IP_Routed</NewConnectionType>";
    if (action == "GetNATRSIPStatus")
        return "<NewRSIPAvailable>0</NewRSIPAvailable><NewNATEnabled>1</NewNATEnabled>";
    if (action == "GetExternalIPAddress")
        return "<NewExternalIPAddress>203.0.113.7</NewExternalIPAddress>";
    return "";
}

std::string Envelope(const std::string& action, const std::string& inner) {
    return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/"
           "envelope/\"><s:Body><u:" +
           action + "Response>" + inner + "</u:" + action + "Response></s:Body></s:Envelope>";
}

} // namespace

void UpnpTestGateway::Serve(SOCKET socket) {
    std::string request, line;
    if (!ReadPeerLine(socket, request))
        return;
    SoapCall call;
    size_t length = 0;
    while (ReadPeerLine(socket, line) && !line.empty()) {
        size_t colon = line.find(':');
        std::string name = line.substr(0, colon);
        std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
        while (!value.empty() && value[0] == ' ')
            value.erase(0, 1);
        if (_stricmp(name.c_str(), "Host") == 0)
            call.host = value;
        else if (_stricmp(name.c_str(), "SOAPACTION") == 0)
            call.soapAction = value;
        else if (_stricmp(name.c_str(), "Content-Length") == 0)
            length = size_t(atoi(value.c_str()));
    }
    call.body.resize(length);
    size_t got = 0;
    while (got < length) {
        int n = recv(socket, &call.body[got], int(length - got), 0);
        if (n <= 0)
            break;
        got += size_t(n);
    }
    size_t first = request.find(' ');
    call.path = request.substr(first + 1, request.find(' ', first + 1) - first - 1);
    std::string body;
    if (request.compare(0, 4, "GET ") == 0) {
        body = call.path == "/desc.xml" ? m_description : "";
    } else {
        std::string action = call.soapAction;
        action = action.substr(action.find('#') + 1);
        if (!action.empty() && action.back() == '"')
            action.pop_back();
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.push_back(call);
        auto found = m_answers.find(call.path + "#" + action);
        body = found != m_answers.end() ? found->second : Envelope(action, StandardAnswer(action));
    }
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n";
    SendPeerText(socket, head + body);
    shutdown(socket, SD_SEND);
}

std::string GatewayDescription(const std::vector<std::pair<std::string, std::string>>& services) {
    std::string xml = "<?xml version=\"1.0\"?><root><device><deviceType>urn:schemas-upnp-org:"
                      "device:InternetGatewayDevice:1</deviceType><serviceList>";
    for (const auto& service : services)
        xml += "<service><serviceType>urn:schemas-upnp-org:service:" + service.first +
               "</serviceType><controlURL>" + service.second + "</controlURL></service>";
    return xml + "</serviceList></device></root>";
}
