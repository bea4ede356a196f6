#include "quarn/net/ssl/LOpenSslBinding.h"

#include "quarn/files/ProgramFolder.h"
#include "quarn/threads/LJobContext.h"

#include <windows.h>
#include <wincrypt.h>

#include <atomic>
#include <initializer_list>
#include <cwchar>
#include <mutex>

namespace {

// Numbers of the library's control calls and constants (stable across OpenSSL 3 releases).
constexpr int kCtrlSetMinProtoVersion = 123;
constexpr int kCtrlSetTlsExtHostName = 55;
constexpr long kTlsExtNameTypeHostName = 0;
constexpr int kTls12Version = 0x0303;
constexpr uint64_t kInitLoadSslStrings = 0x00200000;
constexpr uint64_t kInitLoadCryptoStrings = 0x00000002;

const wchar_t kSslDll[] = L"libssl-3-x64.dll";
const wchar_t kCryptoDll[] = L"libcrypto-3-x64.dll";

IOpenSslComponentSource* g_componentSource = nullptr;
std::mutex g_bindingLock;
LOpenSslBinding* g_binding = nullptr;

std::mutex g_initLock;
std::atomic<bool> g_initialised{false};

std::mutex g_contextLock;
SSL_CTX* g_context = nullptr;

bool FolderHasLibrary(const wchar_t* folder) {
    wchar_t path[MAX_PATH];
    for (const wchar_t* dll : {kSslDll, kCryptoDll}) {
        if (_snwprintf(path, MAX_PATH, L"%s\\%s", folder, dll) < 0)
            return false;
        path[MAX_PATH - 1] = 0;
        if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
            return false;
    }
    return true;
}

// The library where it is found without installing, else the component once installed.
bool FindLibraryFolder(wchar_t* folder, size_t capacity) {
    if (FindOpenSslLibraryFolder(folder, capacity))
        return true;
    LPlainJobContext job;
    return InstallOpenSslComponent(job, folder, capacity);
}

void LoadRootStore(LOpenSslBinding& binding, SSL_CTX* context) {
    void* store = binding.SSL_CTX_get_cert_store(context);
    if (!store)
        return;
    HCERTSTORE root = CertOpenSystemStoreW(0, L"ROOT");
    if (!root)
        return;
    for (PCCERT_CONTEXT cert = CertEnumCertificatesInStore(root, nullptr); cert;
         cert = CertEnumCertificatesInStore(root, cert))
        binding.AddDerCertificate(store, cert->pbCertEncoded, long(cert->cbCertEncoded));
    CertCloseStore(root, 0);
    DrainOpenSslErrors(); // duplicates in the store queue harmless errors
}

} // namespace

bool FindOpenSslLibraryFolder(wchar_t* folder, size_t capacity) {
    if (g_componentSource && g_componentSource->FindOpenSslComponent(folder, capacity) &&
        FolderHasLibrary(folder))
        return true;
    return ProgramFolder(folder, capacity) && FolderHasLibrary(folder);
}

bool InstallOpenSslComponent(LJobContext& job, wchar_t* folder, size_t capacity) {
    return g_componentSource && g_componentSource->EnsureOpenSslComponent(job, folder, capacity) &&
           FolderHasLibrary(folder);
}

struct LOpenSslBinding::Slots {
    int (*OPENSSL_init_ssl)(uint64_t, const void*);
    const SSL_METHOD* (*TLS_client_method)();
    SSL_CTX* (*SSL_CTX_new)(const SSL_METHOD*);
    void (*SSL_CTX_set_verify)(SSL_CTX*, int, void*);
    long (*SSL_CTX_ctrl)(SSL_CTX*, int, long, void*);
    void* (*SSL_CTX_get_cert_store)(const SSL_CTX*);
    SSL* (*SSL_new)(SSL_CTX*);
    void (*SSL_free)(SSL*);
    int (*SSL_set_fd)(SSL*, int);
    void (*SSL_set_connect_state)(SSL*);
    long (*SSL_ctrl)(SSL*, int, long, void*);
    int (*SSL_set1_host)(SSL*, const char*);
    int (*SSL_connect)(SSL*);
    int (*SSL_read)(SSL*, void*, int);
    int (*SSL_write)(SSL*, const void*, int);
    int (*SSL_peek)(SSL*, void*, int);
    int (*SSL_pending)(const SSL*);
    int (*SSL_get_error)(const SSL*, int);
    int (*SSL_shutdown)(SSL*);
    long (*SSL_get_verify_result)(const SSL*);
    unsigned long (*ERR_get_error)();
    void (*ERR_error_string_n)(unsigned long, char*, size_t);
    void* (*d2i_X509)(void**, const uint8_t**, long);
    void (*X509_free)(void*);
    int (*X509_STORE_add_cert)(void*, void*);
    const void* (*EVP_sha256)();
    int (*PKCS5_PBKDF2_HMAC)(const char*, int, const uint8_t*, int, int, const void*, int,
                             uint8_t*);
};

void SetOpenSslComponentSource(IOpenSslComponentSource* source) {
    g_componentSource = source;
}

void* LOpenSslBinding::Bind(bool ssl, const char* name) {
    HMODULE module = static_cast<HMODULE>(ssl ? m_ssl : m_crypto);
    return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

bool LOpenSslBinding::Load(const wchar_t* folder) {
    wchar_t path[MAX_PATH];
    _snwprintf(path, MAX_PATH, L"%s\\%s", folder, kCryptoDll);
    path[MAX_PATH - 1] = 0;
    m_crypto = LoadLibraryW(path);
    // libssl imports libcrypto: the search from its own folder finds the one just loaded.
    _snwprintf(path, MAX_PATH, L"%s\\%s", folder, kSslDll);
    path[MAX_PATH - 1] = 0;
    m_ssl = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    m_slots = new Slots();
    Slots& s = *m_slots;
#define CORVANE_BIND(lib, fn) s.fn = reinterpret_cast<decltype(s.fn)>(Bind(lib, #fn))
    CORVANE_BIND(true, OPENSSL_init_ssl);
    CORVANE_BIND(true, TLS_client_method);
    CORVANE_BIND(true, SSL_CTX_new);
    CORVANE_BIND(true, SSL_CTX_set_verify);
    CORVANE_BIND(true, SSL_CTX_ctrl);
    CORVANE_BIND(true, SSL_CTX_get_cert_store);
    CORVANE_BIND(true, SSL_new);
    CORVANE_BIND(true, SSL_free);
    CORVANE_BIND(true, SSL_set_fd);
    CORVANE_BIND(true, SSL_set_connect_state);
    CORVANE_BIND(true, SSL_ctrl);
    CORVANE_BIND(true, SSL_set1_host);
    CORVANE_BIND(true, SSL_connect);
    CORVANE_BIND(true, SSL_read);
    CORVANE_BIND(true, SSL_write);
    CORVANE_BIND(true, SSL_peek);
    CORVANE_BIND(true, SSL_pending);
    CORVANE_BIND(true, SSL_get_error);
    CORVANE_BIND(true, SSL_shutdown);
    CORVANE_BIND(true, SSL_get_verify_result);
    CORVANE_BIND(false, ERR_get_error);
    CORVANE_BIND(false, ERR_error_string_n);
    CORVANE_BIND(false, d2i_X509);
    CORVANE_BIND(false, X509_free);
    CORVANE_BIND(false, X509_STORE_add_cert);
    CORVANE_BIND(false, EVP_sha256);
    CORVANE_BIND(false, PKCS5_PBKDF2_HMAC);
#undef CORVANE_BIND
    return HasModules();
}

LOpenSslBinding* GetOpenSslBinding() {
    std::lock_guard<std::mutex> guard(g_bindingLock);
    if (g_binding)
        return g_binding;
    wchar_t folder[MAX_PATH];
    if (!FindLibraryFolder(folder, MAX_PATH))
        return nullptr;
    g_binding = new LOpenSslBinding(); // kept to process exit, like the modules
    g_binding->Load(folder);
    return g_binding;
}

int LOpenSslBinding::SSL_library_init() {
    return m_slots->OPENSSL_init_ssl
               ? m_slots->OPENSSL_init_ssl(kInitLoadSslStrings | kInitLoadCryptoStrings, nullptr)
               : 0;
}

const SSL_METHOD* LOpenSslBinding::TLS_client_method() {
    return m_slots->TLS_client_method ? m_slots->TLS_client_method() : nullptr;
}

SSL_CTX* LOpenSslBinding::SSL_CTX_new(const SSL_METHOD* method) {
    return m_slots->SSL_CTX_new && method ? m_slots->SSL_CTX_new(method) : nullptr;
}

void LOpenSslBinding::SSL_CTX_set_verify(SSL_CTX* context, int mode) {
    if (m_slots->SSL_CTX_set_verify)
        m_slots->SSL_CTX_set_verify(context, mode, nullptr);
}

long LOpenSslBinding::SSL_CTX_set_min_proto_version(SSL_CTX* context, int version) {
    return m_slots->SSL_CTX_ctrl
               ? m_slots->SSL_CTX_ctrl(context, kCtrlSetMinProtoVersion, version, nullptr)
               : 0;
}

void* LOpenSslBinding::SSL_CTX_get_cert_store(SSL_CTX* context) {
    return m_slots->SSL_CTX_get_cert_store ? m_slots->SSL_CTX_get_cert_store(context) : nullptr;
}

SSL* LOpenSslBinding::SSL_new(SSL_CTX* context) {
    return m_slots->SSL_new ? m_slots->SSL_new(context) : nullptr;
}

void LOpenSslBinding::SSL_free(SSL* session) {
    if (m_slots->SSL_free && session)
        m_slots->SSL_free(session);
}

int LOpenSslBinding::SSL_set_fd(SSL* session, uintptr_t socket) {
    // The library keeps Windows sockets in an int; their values fit.
    return m_slots->SSL_set_fd ? m_slots->SSL_set_fd(session, int(socket)) : 0;
}

void LOpenSslBinding::SSL_set_connect_state(SSL* session) {
    if (m_slots->SSL_set_connect_state)
        m_slots->SSL_set_connect_state(session);
}

int LOpenSslBinding::SSL_set_tlsext_host_name(SSL* session, const char* name) {
    return m_slots->SSL_ctrl
               ? int(m_slots->SSL_ctrl(session, kCtrlSetTlsExtHostName, kTlsExtNameTypeHostName,
                                       const_cast<char*>(name)))
               : 0;
}

int LOpenSslBinding::SSL_set1_host(SSL* session, const char* name) {
    return m_slots->SSL_set1_host ? m_slots->SSL_set1_host(session, name) : 0;
}

int LOpenSslBinding::SSL_connect(SSL* session) {
    return m_slots->SSL_connect ? m_slots->SSL_connect(session) : -1;
}

int LOpenSslBinding::SSL_read(SSL* session, void* buffer, int n) {
    return m_slots->SSL_read ? m_slots->SSL_read(session, buffer, n) : -1;
}

int LOpenSslBinding::SSL_write(SSL* session, const void* bytes, int n) {
    return m_slots->SSL_write ? m_slots->SSL_write(session, bytes, n) : -1;
}

int LOpenSslBinding::SSL_peek(SSL* session, void* buffer, int n) {
    return m_slots->SSL_peek ? m_slots->SSL_peek(session, buffer, n) : -1;
}

int LOpenSslBinding::SSL_pending(const SSL* session) {
    return m_slots->SSL_pending ? m_slots->SSL_pending(session) : 0;
}

int LOpenSslBinding::SSL_get_error(const SSL* session, int result) {
    return m_slots->SSL_get_error ? m_slots->SSL_get_error(session, result) : 0;
}

int LOpenSslBinding::SSL_shutdown(SSL* session) {
    return m_slots->SSL_shutdown ? m_slots->SSL_shutdown(session) : -1;
}

long LOpenSslBinding::SSL_get_verify_result(const SSL* session) {
    return m_slots->SSL_get_verify_result ? m_slots->SSL_get_verify_result(session) : 0;
}

unsigned long LOpenSslBinding::ERR_get_error() {
    return m_slots->ERR_get_error ? m_slots->ERR_get_error() : 0;
}

void LOpenSslBinding::ERR_error_string(unsigned long error, char* buffer, size_t capacity) {
    if (capacity == 0)
        return;
    buffer[0] = 0;
    if (m_slots->ERR_error_string_n)
        m_slots->ERR_error_string_n(error, buffer, capacity);
}

bool LOpenSslBinding::AddDerCertificate(void* store, const uint8_t* der, long length) {
    if (!m_slots->d2i_X509 || !m_slots->X509_free || !m_slots->X509_STORE_add_cert)
        return false;
    const uint8_t* cursor = der;
    void* cert = m_slots->d2i_X509(nullptr, &cursor, length);
    if (!cert)
        return false;
    bool added = m_slots->X509_STORE_add_cert(store, cert) == 1; // the store keeps a reference
    m_slots->X509_free(cert);
    return added;
}

bool LOpenSslBinding::Pbkdf2HmacSha256(const char* password, size_t passwordLength,
                                       const uint8_t* salt, size_t saltLength, int iterations,
                                       uint8_t* out, size_t outLength) {
    if (!m_slots->EVP_sha256 || !m_slots->PKCS5_PBKDF2_HMAC)
        return false;
    const void* digest = m_slots->EVP_sha256();
    return digest &&
           m_slots->PKCS5_PBKDF2_HMAC(password, int(passwordLength), salt, int(saltLength),
                                      iterations, digest, int(outLength), out) == 1;
}

bool InitOpenSsl() {
    if (g_initialised)
        return true;
    std::lock_guard<std::mutex> guard(g_initLock);
    if (g_initialised)
        return true;
    LOpenSslBinding* binding = GetOpenSslBinding();
    if (!binding || !binding->HasModules() || binding->SSL_library_init() != 1)
        return false;
    g_initialised = true;
    return true;
}

SSL_CTX* GetTlsClientContext() {
    std::lock_guard<std::mutex> guard(g_contextLock);
    if (g_context)
        return g_context;
    LOpenSslBinding* binding = GetOpenSslBinding();
    if (!binding || !InitOpenSsl())
        return nullptr;
    SSL_CTX* context = binding->SSL_CTX_new(binding->TLS_client_method());
    if (!context)
        return nullptr;
    constexpr int kVerifyPeer = 1;
    binding->SSL_CTX_set_verify(context, kVerifyPeer);
    binding->SSL_CTX_set_min_proto_version(context, kTls12Version);
    LoadRootStore(*binding, context);
    g_context = context;
    return g_context;
}

void DrainOpenSslErrors() {
    LOpenSslBinding* binding = g_binding;
    if (!binding)
        return;
    char text[256];
    while (unsigned long error = binding->ERR_get_error())
        binding->ERR_error_string(error, text, sizeof(text));
}
