#include "tests/support/net/SmtpTestPeer.h"

#include <algorithm>
#include <cctype>

SmtpTestPeer::SmtpTestPeer() : m_server([this](SOCKET s) { Serve(s); }) {
    replies["EHLO"] = "250-peer.test\r\n250-AUTH LOGIN\r\n250 OK";
    replies["HELO"] = "250 peer.test";
    replies["MAIL"] = "250 OK";
    replies["RCPT"] = "250 OK";
    replies["DATA"] = "354 Go ahead";
    replies["."] = "250 Queued";
    replies["QUIT"] = "221 Bye";
    replies["RSET"] = "250 OK";
    replies["AUTH"] = "334 VXNlcm5hbWU6";
    replies["STARTTLS"] = "454 TLS not available";
}

std::vector<std::string> SmtpTestPeer::Transcript() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_transcript;
}

std::string SmtpTestPeer::Message() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_message;
}

bool SmtpTestPeer::Saw(const std::string& prefix) {
    std::lock_guard<std::mutex> guard(m_lock);
    return std::any_of(m_transcript.begin(), m_transcript.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

std::string SmtpTestPeer::ReplyFor(const std::string& line) {
    std::string word = line.substr(0, line.find_first_of(" :"));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return char(toupper(c)); });
    std::lock_guard<std::mutex> guard(m_lock);
    if (word == "RCPT") {
        size_t open = line.find('<'), close = line.find('>');
        if (open != std::string::npos && close != std::string::npos) {
            auto found = rcptReplies.find(line.substr(open + 1, close - open - 1));
            if (found != rcptReplies.end())
                return found->second;
        }
    }
    auto found = replies.find(word);
    return found != replies.end() ? found->second : "500 Unknown command";
}

void SmtpTestPeer::Serve(SOCKET socket) {
    if (!SendPeerText(socket, greeting + "\r\n"))
        return;
    std::string line;
    int authStep = 0;
    while (ReadPeerLine(socket, line)) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_transcript.push_back(line);
        }
        std::string reply;
        if (authStep > 0) {
            // The user name, then the password, each one base64 line.
            reply = authStep == 1 ? "334 UGFzc3dvcmQ6" : authFinal;
            authStep = authStep == 1 ? 2 : 0;
        } else {
            reply = ReplyFor(line);
            if (line.rfind("AUTH", 0) == 0 && reply.rfind("334", 0) == 0)
                authStep = 1;
        }
        if (!SendPeerText(socket, reply + "\r\n"))
            return;
        if (line == "DATA" && reply.rfind("354", 0) == 0) {
            std::string message;
            bool first = true;
            while (ReadPeerLine(socket, line) && line != ".") {
                std::lock_guard<std::mutex> guard(m_lock);
                m_transcript.push_back(line);
                message += (first ? "" : "\r\n") + line;
                first = false;
            }
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_transcript.push_back(".");
                m_message = message;
            }
            if (!SendPeerText(socket, ReplyFor(".") + "\r\n"))
                return;
        }
        if (line == "QUIT")
            return;
    }
}
