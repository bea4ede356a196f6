#include "tests/crm/web/WebPagesFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/web/WebAccounts.h"
#include "crm/web/WebPages.h"
#include "quarn/base/LByteBuffer.h"
#include "quarn/net/LogonMailQueue.h"
#include "quarn/settings/Settings.h"
#include "quarn/store/LRecord.h"
#include "tests/support/AsciiText.h"

#include <cstdlib>

namespace {

void WriteCompany(const std::wstring& folder, const wchar_t* name) {
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"\\Misc").c_str(), nullptr);
    LByteBuffer form;
    form.AppendText("Name=");
    form.AppendFormEncoded(name);
    WriteFileBytes(folder + L"\\Misc\\Company.dat", form.Text());
}

void CopyWebFiles(const std::wstring& web) {
    const char* source = getenv("CORVANE_SOURCE_DIR");
    if (!source)
        return;
    std::wstring folder = Widen(source) + L"\\crm\\web\\files";
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            CopyFileW((folder + L"\\" + entry.cFileName).c_str(),
                      (web + L"\\" + entry.cFileName).c_str(), FALSE);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

} // namespace

InstalledWebPages::InstalledWebPages() {
    InstallWebPages();
}

std::string UrlEncode(const std::wstring& text) {
    LByteBuffer out;
    out.AppendUrlEncodedWide(text.c_str());
    return out.Text();
}

void WebPages::SetUp() {
    WriteCompany(BusinessFolder(0), kPrimaryName);
    CreateDirectoryW(DataPath(L"MultiBus").c_str(), nullptr);
    WriteCompany(BusinessFolder(1), L"Beta");
    WriteCompany(BusinessFolder(2), L"Gamma");
    CopyWebFiles(server.Folder().Join(L"Web"));
}

std::wstring WebPages::BusinessFolder(int business) {
    if (business == 0)
        return server.Folder().Path();
    return DataPath(L"MultiBus") + L"\\" + std::to_wstring(business);
}

std::wstring WebPages::DataPath(const wchar_t* relative) {
    return server.Folder().Join(relative);
}

std::wstring WebPages::PutDataFile(const wchar_t* relative, const std::string& bytes) {
    std::wstring path = DataPath(relative);
    for (size_t slash = path.find(L'\\', 3); slash != std::wstring::npos;
         slash = path.find(L'\\', slash + 1))
        CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
    WriteFileBytes(path, bytes);
    return path;
}

void WebPages::AddAccount(const wchar_t* email, const wchar_t* password, const wchar_t* privileges,
                          const wchar_t* profiles, const wchar_t* lastUsed,
                          const wchar_t* enabled) {
    wchar_t folder[260];
    GetWebAccountsFolder(folder);
    LRecord account;
    account.OpenOrCreate(email, folder);
    account.SetString(kWebDisplayName, email);
    account.SetString(kWebEnabled, enabled);
    account.SetString(kWebPrivilegies, privileges);
    account.SetString(kWebAdministrator, wcscmp(privileges, L"1") == 0 ? L"1" : L"0");
    account.SetString(kWebProfiles, profiles);
    account.SetString(kWebLastUsedProfiles, lastUsed);
    if (*password)
        ASSERT_TRUE(SetWebPassword(account, password));
    else
        account.SetString(kWebPassword, L"");
    ASSERT_TRUE(account.Flush());
}

void WebPages::SetAccountField(const wchar_t* email, const wchar_t* field, const wchar_t* value) {
    LRecord account;
    ASSERT_TRUE(OpenWebAccount(email, account));
    account.SetString(field, value);
    ASSERT_TRUE(account.Flush());
}

void WebPages::SetPlainPassword(const wchar_t* email, const wchar_t* password) {
    SetAccountField(email, kWebPassword, password);
}

std::string WebPages::AccountFile(const wchar_t* email) {
    wchar_t folder[260];
    GetWebAccountsFolder(folder);
    wchar_t path[260];
    return ReadFileBytes(LRecord::MakeFilePath(path, folder, email));
}

void WebPages::AddRecord(const wchar_t* table, const wchar_t* id, const wchar_t* form,
                         int business) {
    std::wstring folder = BusinessFolder(business) + L"\\" + table;
    CreateDirectoryW(folder.c_str(), nullptr);
    std::string text(form, form + wcslen(form));
    WriteFileBytes(folder + L"\\" + id + L".dat", text);
}

bool WebPages::RecordExists(const wchar_t* table, const wchar_t* id, int business) {
    std::wstring path = BusinessFolder(business) + L"\\" + table + L"\\" + id + L".dat";
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string WebPages::RecordFile(const wchar_t* table, const wchar_t* id, int business) {
    return ReadFileBytes(BusinessFolder(business) + L"\\" + table + L"\\" + id + L".dat");
}

RawHttpResponse WebPages::Get(const std::string& path, const std::string& cookie) {
    RawHttpClient client;
    EXPECT_TRUE(client.Connect(server.Port()));
    client.Send(GetRequest(path, cookie.empty() ? "" : "Cookie: " + cookie + "\r\n"));
    return client.Read(60000);
}

RawHttpResponse WebPages::Post(const std::string& path, const std::string& body,
                               const std::string& cookie) {
    RawHttpClient client;
    EXPECT_TRUE(client.Connect(server.Port()));
    std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                          (cookie.empty() ? "" : "Cookie: " + cookie + "\r\n") +
                          "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body;
    client.Send(request);
    return client.Read(60000);
}

std::string WebPages::GetRaw(const std::string& path, const std::string& cookie) {
    RawHttpClient client;
    EXPECT_TRUE(client.Connect(server.Port()));
    client.Send(GetRequest(path, cookie.empty() ? "" : "Cookie: " + cookie + "\r\n", "HTTP/1.0"));
    std::string out;
    char buffer[4096];
    for (int got; (got = recv(client.Socket(), buffer, sizeof buffer, 0)) > 0;)
        out.append(buffer, static_cast<size_t>(got));
    return out;
}

RawHttpResponse WebPages::PostLogon(const char* email, const char* password,
                                    const std::string& extra) {
    std::wstring wideEmail(email, email + strlen(email));
    std::wstring widePassword(password, password + strlen(password));
    return Post("/logon",
                "101=" + UrlEncode(wideEmail) + "&102=" + UrlEncode(widePassword) + extra +
                    "&submit=%20%20Login%20%20",
                "");
}

std::string WebPages::SessionFrom(const RawHttpResponse& response) {
    std::string header = response.Header("Set-Cookie");
    if (header.rfind("corvane_sess=", 0) != 0)
        return "";
    return header.substr(0, header.find(';'));
}

bool WebPages::SessionFileExists(const std::string& cookie) {
    std::wstring id = Widen(cookie.substr(cookie.find('=') + 1));
    return GetFileAttributesW((DataPath(L"SessionData") + L"\\" + id + L".sess").c_str()) !=
           INVALID_FILE_ATTRIBUTES;
}

std::string WebPages::SessionFileText(const std::string& cookie) {
    std::wstring id = Widen(cookie.substr(cookie.find('=') + 1));
    return ReadFileBytes(DataPath(L"SessionData") + L"\\" + id + L".sess");
}

void WebPages::UseSmtpPeer(SmtpTestPeer& peer) {
    WriteSetting(L"Email", L"UseMAPI", L"0");
    WriteSetting(L"Email", L"UseSMTPHost", L"1");
    WriteSetting(L"Email", L"MailSMTPHost", peer.HostText().c_str());
    WriteSetting(L"Email", L"SMTPAuthOn", L"0");
    WriteSetting(L"Email", L"UseSSL", L"0");
    WriteSetting(L"Email", L"SendDirect", L"0");
    WriteSetting(L"Email", L"ReplyToEmail", L"office@corvane.example");
}

std::string WebPages::WaitForMail(SmtpTestPeer& peer) {
    GetLogonMailQueue().WaitIdle(30000);
    for (int i = 0; i < 300 && peer.Message().empty(); ++i)
        Sleep(100);
    return peer.Message();
}
