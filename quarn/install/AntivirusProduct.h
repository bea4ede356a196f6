#pragma once
// The installed anti-virus product's name, from the security center's WMI class
// AntiVirusProduct ("ROOT\SecurityCenter2" from Windows Vista on, "ROOT\SecurityCenter"
// before). The uninstall feedback names it.

#include "quarn/install/InstallParts.h"

#include <string>
#include <vector>

struct LAntivirusProduct {
    std::wstring displayName;
    // productState, when the class reports one.
    bool stateKnown = false;
    unsigned long state = 0;
};

// Where the products come from (tests put a list of their own in its place).
class LSecurityCenterSource {
public:
    virtual ~LSecurityCenterSource() = default;
    // The rows of "SELECT * FROM AntiVirusProduct" in the namespace; false when the namespace
    // or the query is not there.
    virtual bool ListAntivirusProducts(const wchar_t* securityNamespace,
                                       std::vector<LAntivirusProduct>& products) = 0;
};

// The system's WMI service.
LSecurityCenterSource& SystemSecurityCenter();

// The last product that counts: from Vista on only one whose state has the enabled bit
// (0x1000) or whose state is not known; empty when none.
std::wstring PickAntivirusProductName(const std::vector<LAntivirusProduct>& products,
                                      bool vistaOrLater);

class LSecurityCenterAntivirus : public LAntivirusPart {
public:
    explicit LSecurityCenterAntivirus(LSecurityCenterSource& source = SystemSecurityCenter())
        : m_source(source) {}
    void GetAntivirusProductName(wchar_t* name, size_t capacity) override;

private:
    LSecurityCenterSource& m_source;
};
