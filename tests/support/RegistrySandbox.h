#pragma once
// Points HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE of this process at two fresh keys below
// HKCU\Software\CorvaneTests, so settings tests run in parallel without touching the prefix's
// real settings. Removed again when the sandbox ends.

#include <windows.h>
#include <string>

class RegistrySandbox {
public:
    RegistrySandbox();
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    bool IsActive() const { return m_user && m_machine; }
    // The sandbox's key below HKEY_CURRENT_USER, for a helper process to attach to.
    const std::wstring& BasePath() const { return m_base; }
    // In a helper: points this process's hives at the sandbox of that base path (which its
    // creator removes). False when the keys are not there.
    static bool AttachToExisting(const std::wstring& base);
    // A REG_SZ value written or read straight under the sandbox's hive, past the code tested.
    void PutRaw(HKEY hive, const wchar_t* path, const wchar_t* name, const std::wstring& text);
    bool GetRaw(HKEY hive, const wchar_t* path, const wchar_t* name, std::wstring& text);

private:
    std::wstring m_base;
    HKEY m_user = nullptr;
    HKEY m_machine = nullptr;
};
