#include "crm/email/EmailSettingsDialog.h"

#include "quarn/base/TextConvert.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/net/LMailMessage.h"
#include "quarn/net/MapiMail.h"
#include "quarn/net/NetAddress.h"
#include "quarn/net/ssl/LOpenSslBinding.h"
#include "quarn/settings/Settings.h"
#include "quarn/settings/StoredPassword.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/ControlAddons.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/progress/LProgressDialog.h"

#include <cwchar>

namespace {

constexpr wchar_t kEmail[] = L"Email";
constexpr int kHelpArticle = 10018;

constexpr wchar_t kSmtpCaption[] = L"Use SMTP to send email directly to the mail server";
constexpr wchar_t kSmtpFallbackCaption[] =
    L"Use SMTP to send email directly to the mail server if above option fails";
constexpr wchar_t kDirectCaption[] = L"Send directly to other side (work as own SMTP server)";
constexpr wchar_t kDirectAfterOneCaption[] =
    L"Send directly to other side (work as own SMTP server) if above option fails";
constexpr wchar_t kDirectAfterBothCaption[] =
    L"Send directly to other side (work as own SMTP server) if above options fail";

// Wipes a password buffer when it goes out of scope.
struct PasswordText {
    wchar_t text[kSettingTextSize] = {};
    ~PasswordText() { SecureZeroMemory(text, sizeof text); }
};

class EmailSendTestDialog : public LProgressDialog {
public:
    explicit EmailSendTestDialog(const SmtpTestRequest& request)
        : LProgressDialog(L"Email Send Test"), m_request(request) {}
    void RunJob() override { m_result = TestSmtpSettings(*this, m_request); }
    LWaitResult Result() const { return m_result; }

private:
    const SmtpTestRequest& m_request;
    LWaitResult m_result = kWaitFailed;
};

// The first use takes over the mail client's account, testing its server.
class MailClientDefaultsDialog : public LProgressDialog {
public:
    MailClientDefaultsDialog() : LProgressDialog(L"Reading Email Settings") {}
    void RunJob() override { ApplyMailClientDefaults(*this); }
};

class OpenSslInstallDialog : public LProgressDialog {
public:
    OpenSslInstallDialog() : LProgressDialog(L"Installing OpenSSL") {}
    void RunJob() override {
        wchar_t folder[MAX_PATH];
        m_installed = InstallOpenSslComponent(*this, folder, MAX_PATH);
    }
    bool Installed() const { return m_installed; }

private:
    bool m_installed = false;
};

class EmailSettingsDialog : public LWindow {
public:
    void OnInitDialog() override {
        EnsureWinsock();
        if (!ReadSettingBool(kEmail, L"DefaultsSet", false)) {
            MailClientDefaultsDialog defaults;
            defaults.Run(m_window);
        }
        CheckButton(kEmailUseMapiId, ReadSettingBool(kEmail, L"UseMAPI", true));
        CheckButton(kEmailUseSmtpId, ReadSettingBool(kEmail, L"UseSMTPHost", true));
        CheckButton(kEmailSendDirectId, ReadSettingBool(kEmail, L"SendDirect", true));
        CheckButton(kEmailAuthId, ReadSettingBool(kEmail, L"SMTPAuthOn", false));
        CheckButton(kEmailSslId, ReadSettingBool(kEmail, L"UseSSL", false));
        wchar_t value[kSettingTextSize];
        ReadSetting(kEmail, L"MailSMTPHost", L"", value);
        SetControlText(kEmailHostId, value);
        ReadSetting(kEmail, L"ReplyToEmail", L"", value);
        SetControlText(kEmailReplyId, value);
        ReadSetting(kEmail, L"SMTPUserName", L"", value);
        SetControlText(kEmailUserId, value);
        // The stored password never comes back to the screen: a placeholder stands for it.
        PasswordText stored;
        m_hasStoredPassword = LoadSmtpPassword(stored.text) && stored.text[0];
        SetControlText(kEmailPasswordId, m_hasStoredPassword ? kUnchangedPasswordText : L"");
        for (int id : {kEmailHostId, kEmailUserId, kEmailPasswordId, kEmailReplyId})
            SendToItem(id, EM_LIMITTEXT, kSettingTextSize - 1, 0);
        SetEditPromptText(Item(kEmailHostId), L"e.g., smtp.example.com", false);
        SetEditPromptText(Item(kEmailReplyId), L"e.g., you@example.com", false);
    }

    void UpdateControls() override {
        bool mapi = IsButtonChecked(kEmailUseMapiId);
        bool smtp = IsButtonChecked(kEmailUseSmtpId);
        bool direct = IsButtonChecked(kEmailSendDirectId);
        bool auth = IsButtonChecked(kEmailAuthId);
        EnableControl(kEmailHostId, smtp);
        EnableControl(kEmailHostLabelId, smtp);
        EnableControl(kEmailReplyId, smtp || direct);
        EnableControl(kEmailReplyLabelId, smtp || direct);
        EnableControl(kEmailAuthId, smtp);
        EnableControl(kEmailSslId, smtp);
        for (int id : {kEmailUserId, kEmailUserLabelId, kEmailPasswordId, kEmailPasswordLabelId})
            EnableControl(id, smtp && auth);
        SetCaption(kEmailUseSmtpId, mapi ? kSmtpFallbackCaption : kSmtpCaption);
        const wchar_t* directCaption = kDirectCaption;
        if (mapi && smtp)
            directCaption = kDirectAfterBothCaption;
        else if (mapi || smtp)
            directCaption = kDirectAfterOneCaption;
        SetCaption(kEmailSendDirectId, directCaption);
    }

    bool ValidateOk() override {
        bool mapi = IsButtonChecked(kEmailUseMapiId);
        bool smtp = IsButtonChecked(kEmailUseSmtpId);
        bool direct = IsButtonChecked(kEmailSendDirectId);
        bool auth = IsButtonChecked(kEmailAuthId);
        if (mapi && !IsMapiMailClientInstalled()) {
            ShowOneButtonBox(L"Continue", m_window,
                             L"Your email software (e.g., Outlook, Eudora, etc.) has not been set "
                             L"up for MAPI. Refer to your email software Help to find out how to "
                             L"set it up for MAPI. Otherwise use the SMTP option.",
                             L"MAPI Not Detected", TD_INFORMATION_ICON, MB_ICONINFORMATION);
            return false;
        }
        wchar_t host[kSettingTextSize], user[kSettingTextSize], reply[kSettingTextSize];
        GetControlTextTrimmed(kEmailHostId, host);
        GetControlTextTrimmed(kEmailUserId, user);
        GetControlTextTrimmed(kEmailReplyId, reply);
        PasswordText typed;
        GetControlText(kEmailPasswordId, typed.text);
        bool passwordUnchanged =
            m_hasStoredPassword && wcscmp(typed.text, kUnchangedPasswordText) == 0;
        PasswordText password;
        if (passwordUnchanged)
            LoadSmtpPassword(password.text);
        else
            CopyStringW(typed.text, password.text, kSettingTextSize);

        if ((smtp || direct) && !CheckReplyAddress(reply))
            return false;
        if (smtp) {
            if (!host[0])
                return Refuse(kEmailHostId, L"Mail host required",
                              L"If you choose SMTP you must enter an SMTP mail host. Call your "
                              L"ISP if you don't know what your SMTP mail host is.");
            if (auth && !user[0])
                return Refuse(kEmailUserId, L"User Name Required",
                              L"If your SMTP server requires authentication, you must enter a "
                              L"SMTP username to connect to your server.");
            if (auth && !password.text[0])
                return Refuse(kEmailPasswordId, L"Password Required",
                              L"If your SMTP server requires authentication, you must enter a "
                              L"valid SMTP password to connect to your server.");
            if (IsButtonChecked(kEmailSslId) && !EnsureTlsLibrary())
                return false;
            if (!TestChangedSmtpSettings(host, user, password.text, reply, auth))
                return false;
        }
        // Stored only now, so a refused dialog leaves every setting as it was.
        WriteSettingBool(kEmail, L"UseMAPI", mapi);
        WriteSettingBool(kEmail, L"SendDirect", direct);
        WriteSettingBool(kEmail, L"UseSMTPHost", smtp);
        WriteSetting(kEmail, L"MailSMTPHost", host);
        WriteSetting(kEmail, L"SMTPUserName", user);
        if (!passwordUnchanged)
            SaveSmtpPassword(password.text);
        WriteSetting(kEmail, L"ReplyToEmail", reply);
        WriteSettingBool(kEmail, L"SMTPAuthOn", auth);
        WriteSettingBool(kEmail, L"UseSSL", IsButtonChecked(kEmailSslId));
        WriteSettingBool(kEmail, L"SetViewed", true);
        return true;
    }

    void OnHelp() override { OpenKnowledgeBaseArticle(kHelpArticle); }

private:
    void SetCaption(int id, const wchar_t* caption) {
        wchar_t current[260];
        GetControlText(id, current);
        if (wcscmp(current, caption) != 0)
            SetControlText(id, caption);
    }

    bool Refuse(int id, const wchar_t* title, const wchar_t* text) {
        ShowBalloonTip(id, text, TTI_WARNING, title);
        FocusControl(id);
        return false;
    }

    bool CheckReplyAddress(const wchar_t* reply) {
        if (!reply[0])
            return Refuse(kEmailReplyId, L"Reply Email Required",
                          L"If you choose SMTP you must enter a valid reply-to address. Enter "
                          L"your email address.");
        if (!IsValidEmailAddressList(reply))
            return Refuse(kEmailReplyId, L"Reply Email Required",
                          L"Please enter a valid reply-to email address.");
        return true;
    }

    // The library where it is found without installing, else the component installed now.
    bool EnsureTlsLibrary() {
        wchar_t folder[MAX_PATH];
        if (FindOpenSslLibraryFolder(folder, MAX_PATH))
            return true;
        OpenSslInstallDialog install;
        install.Run(m_window);
        if (install.Installed())
            return true;
        CheckButton(kEmailSslId, false);
        ShowOneButtonBox(L"Continue", m_window,
                         L"The use of the secure connection will be disabled until the OpenSSL "
                         L"component is installed.",
                         L"SSL/TLS has been disabled", TD_INFORMATION_ICON, MB_ICONINFORMATION);
        return false;
    }

    // Tests the server unless the configuration in use is the one entered.
    bool TestChangedSmtpSettings(const wchar_t* host, const wchar_t* user, const wchar_t* password,
                                 const wchar_t* reply, bool auth) {
        bool tls = IsButtonChecked(kEmailSslId);
        wchar_t storedHost[kSettingTextSize], storedUser[kSettingTextSize],
            storedReply[kSettingTextSize];
        ReadSetting(kEmail, L"MailSMTPHost", L"", storedHost);
        ReadSetting(kEmail, L"SMTPUserName", L"", storedUser);
        ReadSetting(kEmail, L"ReplyToEmail", L"", storedReply);
        PasswordText storedPassword;
        LoadSmtpPassword(storedPassword.text);
        bool unchanged = ReadSettingBool(kEmail, L"UseSMTPHost", true) &&
                         tls == ReadSettingBool(kEmail, L"UseSSL", false) &&
                         auth == ReadSettingBool(kEmail, L"SMTPAuthOn", false) &&
                         wcscmp(host, storedHost) == 0 && wcscmp(reply, storedReply) == 0 &&
                         (!auth || (wcscmp(user, storedUser) == 0 &&
                                    wcscmp(password, storedPassword.text) == 0));
        if (unchanged)
            return true;
        SmtpTestRequest request;
        request.host = host;
        request.userName = auth ? user : L"";
        request.password = auth ? password : L"";
        request.sender = reply;
        request.useTls = tls;
        return RunEmailSendTestDialog(m_window, request) == kWaitDone;
    }

    bool m_hasStoredPassword = false;
};

} // namespace

bool SaveSmtpPassword(const wchar_t* password) {
    wchar_t keyPath[kSettingTextSize];
    FormatSettingsKeyPath(keyPath, kEmail);
    return StoreSmtpPassword(ChosenSettingsRoot(), keyPath, password);
}

LWaitResult RunEmailSendTestDialog(HWND owner, const SmtpTestRequest& request) {
    EmailSendTestDialog test(request);
    test.Run(owner);
    return test.Result();
}

bool ShowEmailSettingsDialog(HWND owner) {
    EmailSettingsDialog dialog;
    return RunResourceDialog(&dialog, owner, L"LEmailSettings");
}
