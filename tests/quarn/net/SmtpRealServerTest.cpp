// Against Debian's aiosmtpd as a real SMTP server (tests/quarn/net/scripts/smtp_server.py,
// started as a Linux process from inside Wine); its MIME parse comes back as JSON.

#include "quarn/net/LMailMessage.h"
#include "quarn/net/SmtpClient.h"
#include "quarn/settings/Settings.h"
#include "tests/support/AsciiText.h"
#include "tests/support/TestFolder.h"
#include "tests/support/net/RecordingJob.h"

#include <gtest/gtest.h>

#include <wincrypt.h>

#include <fstream>
#include <string>

namespace {

// The server script beside this file (the build's source folder, else where this file was
// compiled from).
std::string ScriptPath() {
    const char* source = getenv("CORVANE_SOURCE_DIR");
    if (source && *source)
        return std::string(source) + "/tests/quarn/net/scripts/smtp_server.py";
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/scripts/smtp_server.py";
}

class RealSmtpServer : public ::testing::Test {
protected:
    // Starts the server in a mode ("plain", "starttls", "wrongcert") and waits for its port.
    void Start(const char* mode) {
        std::string name = "corvane-smtp-" + std::to_string(GetCurrentProcessId()) + "-" +
                           std::to_string(GetTickCount64());
        m_unixDir = "/tmp/" + name;
        m_dir = L"Z:\\tmp\\" + Widen(name);
        ASSERT_TRUE(CreateDirectoryW(m_dir.c_str(), nullptr));
        std::wstring command =
            L"python3 " + Widen(ScriptPath()) + L" " + Widen(m_unixDir) + L" " + Widen(mode);
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(CreateProcessW(L"Z:\\usr\\bin\\python3", &command[0], nullptr, nullptr, FALSE,
                                   0, nullptr, m_dir.c_str(), &startup, &process));
        if (process.hThread)
            CloseHandle(process.hThread);
        if (process.hProcess)
            CloseHandle(process.hProcess);
        for (int i = 0; i < 400 && !FileExists(m_dir + L"\\port"); ++i)
            Sleep(50);
        ASSERT_TRUE(FileExists(m_dir + L"\\port")) << "the SMTP server did not start";
        m_port = atoi(ReadFileBytes(m_dir + L"\\port").c_str());
        if (FileExists(m_dir + L"\\ca.der"))
            TrustTestCa();
    }

    void TrustTestCa() {
        std::string der = ReadFileBytes(m_dir + L"\\ca.der");
        HCERTSTORE root = CertOpenSystemStoreW(0, L"ROOT");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(CertAddEncodedCertificateToStore(
            root, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()), DWORD(der.size()),
            CERT_STORE_ADD_REPLACE_EXISTING, nullptr));
        CertCloseStore(root, 0);
    }

    // Wine gives no process handle for a Linux process: the server acknowledges the stop
    // file with a "stopped" file of its own, and the folder is then removed.
    void TearDown() override {
        if (m_dir.empty())
            return;
        HANDLE stop = CreateFileW((m_dir + L"\\stop").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        CloseHandle(stop);
        for (int i = 0; i < 200 && !FileExists(m_dir + L"\\stopped"); ++i)
            Sleep(50);
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((m_dir + L"\\*").c_str(), &found);
        while (find != INVALID_HANDLE_VALUE) {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((m_dir + L"\\" + found.cFileName).c_str());
            if (!FindNextFileW(find, &found)) {
                FindClose(find);
                break;
            }
        }
        RemoveDirectoryW(m_dir.c_str());
    }

    // The JSON of the first message once it arrived ("" when none came within the time).
    std::string FirstMessage(DWORD ms = 5000) {
        std::wstring path = m_dir + L"\\message-0.json";
        for (DWORD waited = 0; waited < ms && !FileExists(path); waited += 50)
            Sleep(50);
        return FileExists(path) ? ReadFileBytes(path) : "";
    }

    std::wstring m_dir;
    std::string m_unixDir;
    int m_port = 0;
};

bool Has(const std::string& json, const std::string& text) {
    return json.find(text) != std::string::npos;
}

} // namespace

TEST_F(RealSmtpServer, ReportMailWithPdfArrivesAsValidMime) {
    ASSERT_NO_FATAL_FAILURE(Start("plain"));
    std::wstring pdf = m_dir + L"\\Account List.pdf";
    std::string bytes = "%PDF-1.4\n";
    for (int i = 0; i < 3000; ++i)
        bytes.push_back(char((i * 31) & 0xFF));
    bytes += "\n%%EOF\n";
    std::ofstream(pdf.c_str(), std::ios::binary) << bytes;
    WriteSetting(L"Email", L"UseMAPI", L"0");
    WriteSetting(L"Email", L"UseSMTPHost", L"1");
    WriteSetting(L"Email", L"MailSMTPHost", (L"127.0.0.1:" + std::to_wstring(m_port)).c_str());
    WriteSetting(L"Email", L"SMTPAuthOn", L"0");
    WriteSetting(L"Email", L"UseSSL", L"0");
    WriteSetting(L"Email", L"ReplyToEmail", L"office@corvane.example");
    LMailMessage message(pdf.c_str(), L"client@example.org", L"Kontoliste f\u00fcr M\u00e4rz",
                         L"Dear client,\r\n.\r\nthe report is attached.");
    RecordingJob job;
    ASSERT_EQ(message.Send(job), kWaitDone) << job.LastError();
    std::string json = FirstMessage();
    ASSERT_FALSE(json.empty());
    EXPECT_TRUE(Has(json, "\"mail_from\": \"office@corvane.example\"")) << json;
    EXPECT_TRUE(Has(json, "\"rcpt_tos\": [\"client@example.org\"]")) << json;
    EXPECT_TRUE(Has(json, "\"subject\": \"Kontoliste f\\u00fcr M\\u00e4rz\"")) << json;
    EXPECT_TRUE(Has(json, "\"subject_raw\": \"=?utf-8?q?Kontoliste=20f=C3=BCr=20M=C3=A4rz?=\""))
        << json;
    EXPECT_TRUE(Has(json, "\"content_type\": \"multipart/mixed\"")) << json;
    EXPECT_TRUE(Has(json, "\"defects\": [], \"parts\"")) << json;
    EXPECT_TRUE(Has(json, "\"text\": \"Dear client,\\r\\n.\\r\\nthe report is attached.\""))
        << json;
    EXPECT_TRUE(Has(json, "\"filename\": \"Account List.pdf\"")) << json;
    EXPECT_TRUE(Has(json, "\"max_base64_line\": 76")) << json;
    EXPECT_EQ(ReadFileBytes(m_dir + L"\\message-0-attachment-0.bin"), bytes);
}

TEST_F(RealSmtpServer, StartTlsThenAuthLogin) {
    ASSERT_NO_FATAL_FAILURE(Start("starttls"));
    std::wstring relay = L"localhost:" + std::to_wstring(m_port);
    SmtpRequest request;
    request.recipients = L"client@example.org";
    request.sender = L"office@corvane.example";
    request.subject = L"Secure";
    request.body = L"Sent over TLS";
    request.relayHost = relay.c_str();
    request.userName = L"jane";
    request.password = L"s3cret";
    request.useTls = true;
    RecordingJob job;
    ASSERT_EQ(SendMailSmtp(job, request), kWaitDone) << job.LastError();
    std::string json = FirstMessage();
    EXPECT_TRUE(Has(json, "\"secure\": true")) << json;
    EXPECT_TRUE(Has(json, "\"authenticated\": true")) << json;
    EXPECT_TRUE(Has(json, "\"text\": \"Sent over TLS\\r\\n\"")) << json;
}

TEST_F(RealSmtpServer, CertificateForAnotherHostIsRefused) {
    ASSERT_NO_FATAL_FAILURE(Start("wrongcert"));
    std::wstring relay = L"localhost:" + std::to_wstring(m_port);
    SmtpRequest request;
    request.recipients = L"client@example.org";
    request.sender = L"office@corvane.example";
    request.body = L"Must not arrive";
    request.relayHost = relay.c_str();
    request.userName = L"jane";
    request.password = L"s3cret";
    request.useTls = true;
    RecordingJob job;
    EXPECT_EQ(SendMailSmtp(job, request), kWaitFailed);
    EXPECT_EQ(job.LastError(), L"Could not create secure connection to server.");
    EXPECT_TRUE(FirstMessage(500).empty());
}

TEST_F(RealSmtpServer, SettingsTestLogsOnOverTls) {
    ASSERT_NO_FATAL_FAILURE(Start("starttls"));
    std::wstring host = L"localhost:" + std::to_wstring(m_port);
    SmtpTestRequest request;
    request.host = host.c_str();
    request.userName = L"jane";
    request.password = L"s3cret";
    request.useTls = true;
    RecordingJob job;
    // The server accepts any recipient once logged on over TLS.
    EXPECT_EQ(TestSmtpSettings(job, request), kWaitDone) << job.errors.size();
}
