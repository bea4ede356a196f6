#include "RegistrySandbox.h"

#include <cwchar>

RegistrySandbox::RegistrySandbox() {
    wchar_t name[96];
    swprintf(name, 96, L"Software\\CorvaneTests\\%lu-%lu", GetCurrentProcessId(), GetTickCount());
    m_base = name;
    RegCreateKeyExW(HKEY_CURRENT_USER, (m_base + L"\\User").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, &m_user, nullptr);
    RegCreateKeyExW(HKEY_CURRENT_USER, (m_base + L"\\Machine").c_str(), 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, &m_machine, nullptr);
    // The crypto providers' registration lives in the machine hive; without it the data
    // protection of stored passwords and the signature check of setup files (the trust
    // providers and the encoding functions) fail inside the sandbox.
    HKEY machineCrypto = nullptr, sandboxCrypto = nullptr;
    const wchar_t* cryptoPath = L"Software\\Microsoft\\Cryptography";
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, cryptoPath, 0, KEY_READ, &machineCrypto) ==
        ERROR_SUCCESS) {
        if (RegCreateKeyExW(m_machine, cryptoPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &sandboxCrypto, nullptr) == ERROR_SUCCESS) {
            RegCopyTreeW(machineCrypto, nullptr, sandboxCrypto);
            RegCloseKey(sandboxCrypto);
        }
        RegCloseKey(machineCrypto);
    }
    RegOverridePredefKey(HKEY_CURRENT_USER, m_user);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_machine);
}

RegistrySandbox::~RegistrySandbox() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegCloseKey(m_user);
    RegCloseKey(m_machine);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_base.c_str());
}

void RegistrySandbox::PutRaw(HKEY hive, const wchar_t* path, const wchar_t* name,
                             const std::wstring& text) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(hive, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

bool RegistrySandbox::GetRaw(HKEY hive, const wchar_t* path, const wchar_t* name,
                             std::wstring& text) {
    wchar_t value[2048];
    DWORD bytes = sizeof value;
    if (RegGetValueW(hive, path, name, RRF_RT_REG_SZ, nullptr, value, &bytes) != ERROR_SUCCESS)
        return false;
    text = value;
    return true;
}

bool RegistrySandbox::AttachToExisting(const std::wstring& base) {
    HKEY user = nullptr, machine = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (base + L"\\User").c_str(), 0, KEY_ALL_ACCESS, &user) !=
        ERROR_SUCCESS)
        return false;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (base + L"\\Machine").c_str(), 0, KEY_ALL_ACCESS,
                      &machine) != ERROR_SUCCESS) {
        RegCloseKey(user);
        return false;
    }
    // Both keys stay open for the helper's lifetime.
    RegOverridePredefKey(HKEY_CURRENT_USER, user);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine);
    return true;
}
