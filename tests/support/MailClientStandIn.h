#pragma once
// The mail client's stand-in for one test: mail_client_standin.dll (beside the test) loaded
// first, so its counts and log outlive the COM clean-up of the code tested, and registered as
// the mail client's ProgID and class in the prefix's machine classes. The registration is
// removed when the object goes; the prefix is shared, so every test that uses it takes the
// ctest lock "MailClient".

#include "MailClientFixture.h"

#include <windows.h>

#include <string>
#include <vector>

class MailClientStandIn {
public:
    MailClientStandIn();
    ~MailClientStandIn();
    MailClientStandIn(const MailClientStandIn&) = delete;
    MailClientStandIn& operator=(const MailClientStandIn&) = delete;

    // Loaded, every export found and registered.
    bool IsReady() const { return m_ready; }
    void Select(MailFixture fixture, MailFailure failure = kMailNoFailure);
    // The ProgID goes (the class stays registered), and comes back.
    void RemoveProgId();
    bool RestoreProgId();

    int LiveObjects() const;
    int ApplicationsCreated() const;
    int ObjectsAliveAtCreation() const;
    std::vector<std::wstring> PropertyReads() const;
    // The properties of one contact item in record field order.
    std::vector<std::wstring> ContactPropertyNames() const;
    std::wstring ItemValue(int item, int field) const;

private:
    bool RegisterClass(const wchar_t* path);

    HMODULE m_library = nullptr;
    bool m_ready = false;
    SelectMailFixtureFn m_select = nullptr;
    LiveMailObjectsFn m_live = nullptr;
    MailApplicationsCreatedFn m_created = nullptr;
    MailObjectsAliveAtCreationFn m_aliveAtCreation = nullptr;
    MailPropertyReadFn m_read = nullptr;
    MailContactPropertyNameFn m_propertyName = nullptr;
    MailItemValueFn m_itemValue = nullptr;
};
