#include "MailClientStandIn.h"

#include "quarn/files/ProgramFolder.h"

#include <cwchar>

namespace {

constexpr wchar_t kProgIdKey[] = L"Outlook.Application";
constexpr wchar_t kClassId[] = L"{0006F03A-0000-0000-C000-000000000046}";
constexpr wchar_t kClassKey[] = L"CLSID\\{0006F03A-0000-0000-C000-000000000046}";
constexpr wchar_t kStandInFile[] = L"mail_client_standin.dll";

// HKEY_CLASSES_ROOT is the machine's classes here (the user's are not merged into it), and a
// registry sandbox that redirects HKEY_LOCAL_MACHINE leaves it alone.
bool PutClassValue(const std::wstring& path, const wchar_t* name, const wchar_t* text) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    LSTATUS status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                    DWORD((wcslen(text) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

template <typename Fn> bool Bind(HMODULE library, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return out != nullptr;
}

} // namespace

MailClientStandIn::MailClientStandIn() {
    wchar_t path[MAX_PATH];
    if (!ProgramFolder(path, MAX_PATH))
        return;
    wcscat(path, L"\\");
    wcscat(path, kStandInFile);
    m_library = LoadLibraryW(path);
    if (!m_library)
        return;
    m_ready = Bind(m_library, "SelectMailFixture", m_select) &&
              Bind(m_library, "LiveMailObjects", m_live) &&
              Bind(m_library, "MailApplicationsCreated", m_created) &&
              Bind(m_library, "MailObjectsAliveAtCreation", m_aliveAtCreation) &&
              Bind(m_library, "MailPropertyRead", m_read) &&
              Bind(m_library, "MailContactPropertyName", m_propertyName) &&
              Bind(m_library, "MailItemValue", m_itemValue) && RegisterClass(path) &&
              RestoreProgId();
    if (m_ready)
        m_select(kMailEmptyFolder, kMailNoFailure);
}

MailClientStandIn::~MailClientStandIn() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgIdKey);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kClassKey);
    if (m_library)
        FreeLibrary(m_library);
}

bool MailClientStandIn::RegisterClass(const wchar_t* path) {
    std::wstring classKey = kClassKey;
    return PutClassValue(classKey, nullptr, L"Mail client stand-in") &&
           PutClassValue(classKey + L"\\ProgID", nullptr, kProgIdKey) &&
           PutClassValue(classKey + L"\\InprocServer32", nullptr, path) &&
           PutClassValue(classKey + L"\\InprocServer32", L"ThreadingModel", L"Both");
}

void MailClientStandIn::Select(MailFixture fixture, MailFailure failure) {
    if (m_select)
        m_select(fixture, failure);
}

void MailClientStandIn::RemoveProgId() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgIdKey);
}

bool MailClientStandIn::RestoreProgId() {
    return PutClassValue(kProgIdKey, nullptr, L"Mail client stand-in") &&
           PutClassValue(std::wstring(kProgIdKey) + L"\\CLSID", nullptr, kClassId);
}

int MailClientStandIn::LiveObjects() const {
    return m_live ? m_live() : -1;
}

int MailClientStandIn::ApplicationsCreated() const {
    return m_created ? m_created() : -1;
}

int MailClientStandIn::ObjectsAliveAtCreation() const {
    return m_aliveAtCreation ? m_aliveAtCreation() : -1;
}

std::vector<std::wstring> MailClientStandIn::PropertyReads() const {
    std::vector<std::wstring> reads;
    for (int i = 0; m_read && m_read(i); ++i)
        reads.push_back(m_read(i));
    return reads;
}

std::vector<std::wstring> MailClientStandIn::ContactPropertyNames() const {
    std::vector<std::wstring> names;
    for (int i = 0; m_propertyName && m_propertyName(i); ++i)
        names.push_back(m_propertyName(i));
    return names;
}

std::wstring MailClientStandIn::ItemValue(int item, int field) const {
    const wchar_t* value = m_itemValue ? m_itemValue(item, field) : nullptr;
    return value ? value : L"";
}
