#pragma once
// A scripted SMTP server on loopback that records every line the client sends. Replies are
// chosen by the command's first word; DATA collects the message up to the lone ".".

#include "tests/support/net/LoopbackServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class SmtpTestPeer {
public:
    SmtpTestPeer();

    std::string greeting = "220 peer.test ESMTP ready";
    // Reply per command word ("EHLO", "RCPT", "AUTH" ...); the defaults accept everything.
    std::map<std::string, std::string> replies;
    // Replies to RCPT TO by address, overriding replies["RCPT"].
    std::map<std::string, std::string> rcptReplies;
    // The answer to the password of AUTH LOGIN.
    std::string authFinal = "235 Authenticated";

    int Port() const { return m_server.Port(); }
    std::wstring HostText() const { return m_server.HostTextW(); }
    // Every line received, in order (the message lines after DATA included, as sent).
    std::vector<std::string> Transcript();
    // The raw message of the last DATA (lines joined with CR LF, before the terminator).
    std::string Message();
    bool Saw(const std::string& prefix);

private:
    void Serve(SOCKET socket);
    std::string ReplyFor(const std::string& line);

    std::mutex m_lock;
    std::vector<std::string> m_transcript;
    std::string m_message;
    LoopbackServer m_server;
};
