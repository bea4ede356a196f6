#pragma once
// The program's web pages on a loopback web server, with a primary business "Alpha Ltd" and
// the businesses "Beta" and "Gamma" under MultiBus, fixture WebAccounts records, and raw HTTP
// requests that carry the session cookie.

#include "tests/support/RegistrySandbox.h"
#include "tests/support/net/SmtpTestPeer.h"
#include "tests/support/web/RawHttpClient.h"
#include "tests/support/web/TestWebServer.h"

#include <gtest/gtest.h>

#include <string>

inline constexpr wchar_t kPrimaryName[] = L"Alpha Ltd";

// Attaches the program's pages before the server starts.
struct InstalledWebPages {
    InstalledWebPages();
};

class WebPages : public ::testing::Test {
protected:
    void SetUp() override;

    void AddAccount(const wchar_t* email, const wchar_t* password, const wchar_t* privileges,
                    const wchar_t* profiles, const wchar_t* lastUsed,
                    const wchar_t* enabled = L"1");
    void SetAccountField(const wchar_t* email, const wchar_t* field, const wchar_t* value);
    void SetPlainPassword(const wchar_t* email, const wchar_t* password);
    std::string AccountFile(const wchar_t* email);
    // A record file written directly (one line of form text) into business 0, 1 or 2.
    void AddRecord(const wchar_t* table, const wchar_t* id, const wchar_t* form, int business = 0);
    bool RecordExists(const wchar_t* table, const wchar_t* id, int business = 0);
    std::string RecordFile(const wchar_t* table, const wchar_t* id, int business = 0);
    std::wstring BusinessFolder(int business);
    std::wstring DataPath(const wchar_t* relative);
    std::wstring PutDataFile(const wchar_t* relative, const std::string& bytes);

    RawHttpResponse Get(const std::string& path, const std::string& cookie);
    RawHttpResponse Post(const std::string& path, const std::string& body,
                         const std::string& cookie);
    // Everything the server sends until it closes (answers without a status line).
    std::string GetRaw(const std::string& path, const std::string& cookie);
    RawHttpResponse PostLogon(const char* email, const char* password,
                              const std::string& extra = "");
    // "corvane_sess=<id>" of the answer's Set-Cookie, or "".
    static std::string SessionFrom(const RawHttpResponse& response);
    bool SessionFileExists(const std::string& cookie);
    std::string SessionFileText(const std::string& cookie);

    void UseSmtpPeer(SmtpTestPeer& peer);
    std::string WaitForMail(SmtpTestPeer& peer);

    RegistrySandbox registry;
    InstalledWebPages installed;
    RunningWebServer server;
};

std::string UrlEncode(const std::wstring& text);
