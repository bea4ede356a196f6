#pragma once
// What the update check and the operating-system gate are tested against: the maker's hosts
// pointed at a loopback server that serves the version file, settings in a sandbox, a recorder
// instead of the shell, and an answerer for the boxes the check shows.

#include <winsock2.h> // before windows.h, for the test server

#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"
#include "support/net/HttpTestServer.h"

#include "quarn/net/MakerWebServices.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

constexpr char kVersionFilePath[] = "/versions/corvane.txt";

// "HTTP/1.0 200 OK" with the body.
std::string OkAnswer(const std::string& body);

class VersionCheckFixture {
public:
    VersionCheckFixture();
    ~VersionCheckFixture();

    // The version file's answer (status line, headers and body).
    void ServeVersionFile(const std::string& raw) { server.SetResponse(kVersionFilePath, raw); }
    size_t VersionFileRequests();
    // The maker's site on the test host: "http://127.0.0.1:<port>".
    std::wstring SiteAddress() const;

    RegistrySandbox sandbox;
    HttpTestServer server;
    LShellOpenRecorder opened;

private:
    std::wstring m_host;
    MakerWebHosts m_hosts;
};

// Answers the boxes of one run as they come up, by title, and keeps the titles in order. A box
// with a title it has no answer for is cancelled, so an unexpected box fails the test instead
// of hanging it.
class BoxAnswerer {
public:
    using Answer = std::function<void(HWND)>;
    explicit BoxAnswerer(std::vector<std::pair<std::wstring, Answer>> answers);
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    std::vector<std::wstring> seen;

private:
    void Poll();

    std::vector<std::pair<std::wstring, Answer>> m_answers;
    HWND m_lastBox = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// An answer that clicks the button with that caption.
BoxAnswerer::Answer Click(const wchar_t* caption);
// An answer that picks a choice (a command link's id) or presses a dialog button.
BoxAnswerer::Answer ClickId(int id);

// The titles every box of the update check and the gate may have.
extern const wchar_t* const kVersionCheckTitles[];
