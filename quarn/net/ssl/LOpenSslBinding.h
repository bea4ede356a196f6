#pragma once
// The TLS library, loaded at run time: libssl-3-x64.dll and libcrypto-3-x64.dll from the
// folder of the install-on-demand component "openssl", else from the program's folder. Every
// function is bound by name; a missing module or function makes its wrapper answer -1 (the
// transfer calls) or 0/null (the others), so callers see a failed handshake, never a crash.

#include <cstddef>
#include <cstdint>

class LJobContext;

// The library's opaque types, used only through pointers.
struct ssl_st;
struct ssl_ctx_st;
struct ssl_method_st;
using SSL = ssl_st;
using SSL_CTX = ssl_ctx_st;
using SSL_METHOD = ssl_method_st;

// Where the install-on-demand store keeps the TLS library. Nothing is attached until the
// component store exists; the binding then looks only in the program's folder.
class IOpenSslComponentSource {
public:
    virtual ~IOpenSslComponentSource() = default;
    // The folder of the installed component; false when it is not installed.
    virtual bool FindOpenSslComponent(wchar_t* folder, size_t capacity) = 0;
    // Installs the component when missing (may download); false when it is still missing.
    virtual bool EnsureOpenSslComponent(LJobContext& job, wchar_t* folder, size_t capacity) = 0;
};
void SetOpenSslComponentSource(IOpenSslComponentSource* source);
// The folder holding the library, found without installing anything: the component's, else
// the program's. False when neither has it.
bool FindOpenSslLibraryFolder(wchar_t* folder, size_t capacity);
// Installs the component on the job; false when no component store is attached or the library
// is still missing afterwards.
bool InstallOpenSslComponent(LJobContext& job, wchar_t* folder, size_t capacity);

// SSL_get_error answers.
enum : int {
    kSslErrorNone = 0,
    kSslErrorSsl = 1,
    kSslErrorWantRead = 2,
    kSslErrorWantWrite = 3,
    kSslErrorSyscall = 5,
    kSslErrorZeroReturn = 6,
};

class LOpenSslBinding {
public:
    LOpenSslBinding(const LOpenSslBinding&) = delete;
    LOpenSslBinding& operator=(const LOpenSslBinding&) = delete;

    bool HasModules() const { return m_ssl && m_crypto; }

    int SSL_library_init(); // OPENSSL_init_ssl
    const SSL_METHOD* TLS_client_method();
    SSL_CTX* SSL_CTX_new(const SSL_METHOD* method);
    void SSL_CTX_set_verify(SSL_CTX* context, int mode);
    long SSL_CTX_set_min_proto_version(SSL_CTX* context, int version);
    void* SSL_CTX_get_cert_store(SSL_CTX* context);
    SSL* SSL_new(SSL_CTX* context);
    void SSL_free(SSL* session);
    int SSL_set_fd(SSL* session, uintptr_t socket);
    void SSL_set_connect_state(SSL* session);
    int SSL_set_tlsext_host_name(SSL* session, const char* name);
    int SSL_set1_host(SSL* session, const char* name);
    int SSL_connect(SSL* session);
    int SSL_read(SSL* session, void* buffer, int n);
    int SSL_write(SSL* session, const void* bytes, int n);
    int SSL_peek(SSL* session, void* buffer, int n);
    int SSL_pending(const SSL* session);
    int SSL_get_error(const SSL* session, int result);
    int SSL_shutdown(SSL* session);
    long SSL_get_verify_result(const SSL* session);

    unsigned long ERR_get_error();
    void ERR_error_string(unsigned long error, char* buffer, size_t capacity);
    // Adds one DER certificate to an X509_STORE; false when it does not parse.
    bool AddDerCertificate(void* store, const uint8_t* der, long length);
    // PBKDF2 (RFC 8018) with HMAC-SHA-256; false when the library cannot compute it.
    bool Pbkdf2HmacSha256(const char* password, size_t passwordLength, const uint8_t* salt,
                          size_t saltLength, int iterations, uint8_t* out, size_t outLength);

private:
    friend LOpenSslBinding* GetOpenSslBinding();
    LOpenSslBinding() = default;
    bool Load(const wchar_t* folder);
    void* Bind(bool ssl, const char* name);

    void* m_ssl = nullptr;    // HMODULE of libssl
    void* m_crypto = nullptr; // HMODULE of libcrypto
    struct Slots;
    Slots* m_slots = nullptr;
};

// The process-wide binding, or null when the library is not found (a later call looks again).
LOpenSslBinding* GetOpenSslBinding();
// Initialises the library once; false when it is missing or incomplete.
bool InitOpenSsl();
// The process-wide client context: peer verification against the Windows "ROOT" store, TLS 1.2
// at least. Null when the library is missing.
SSL_CTX* GetTlsClientContext();
// Takes and discards the library's queued error codes.
void DrainOpenSslErrors();
