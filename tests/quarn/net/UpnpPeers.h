#pragma once
// The router's side of a UPnP port mapping on loopback: an SSDP responder on a UDP port (the
// search target the test sets) and a gateway that serves its description and answers the
// SOAP actions of its control paths.

#include "tests/support/net/LoopbackServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// The search target while it lives: counts the searches it receives and answers each with the
// location when one is set.
class SsdpResponder {
public:
    SsdpResponder();
    ~SsdpResponder();
    SsdpResponder(const SsdpResponder&) = delete;
    SsdpResponder& operator=(const SsdpResponder&) = delete;

    void SetLocation(const std::string& location);
    int Port() const { return m_port; }
    int Searches();
    std::string LastSearch();

private:
    void Run();

    SOCKET m_socket = INVALID_SOCKET;
    int m_port = 0;
    std::mutex m_lock;
    std::string m_location;
    std::string m_lastSearch;
    int m_searches = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

// One SOAP request as the gateway received it.
struct SoapCall {
    std::string path;
    std::string host;       // the Host header
    std::string soapAction; // the SOAPACTION header
    std::string body;
};

class UpnpTestGateway {
public:
    UpnpTestGateway();

    // The description served at /desc.xml.
    void SetDescription(const std::string& xml) { m_description = xml; }
    // The answer body to an action at a control path (else the standard answers: a routed
    // connection with NAT on, external address 203.0.113.7, a mapping accepted).
    void SetAnswer(const std::string& path, const std::string& action, const std::string& body);
    std::string Location() const;
    int Port() const { return m_server.Port(); }
    std::vector<SoapCall> Calls();
    // "path#action" of each call, in order.
    std::vector<std::string> Actions();

private:
    void Serve(SOCKET socket);

    std::string m_description;
    std::mutex m_lock;
    std::map<std::string, std::string> m_answers;
    std::vector<SoapCall> m_calls;
    LoopbackServer m_server;
};

// A description listing the services with their control paths.
std::string GatewayDescription(const std::vector<std::pair<std::string, std::string>>& services);
