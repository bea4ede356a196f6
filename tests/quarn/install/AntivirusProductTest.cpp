// The anti-virus product's name: which products of the security center count, and the real
// query on a system without the security center's namespace.

#include "quarn/install/AntivirusProduct.h"

#include <gtest/gtest.h>

namespace {

class ListedProducts : public LSecurityCenterSource {
public:
    bool ListAntivirusProducts(const wchar_t* securityNamespace,
                               std::vector<LAntivirusProduct>& out) override {
        asked = securityNamespace;
        out = products;
        return true;
    }
    std::wstring asked;
    std::vector<LAntivirusProduct> products;
};

} // namespace

TEST(AntivirusProduct, TheLastEnabledOrUnratedProductIsNamed) {
    const LAntivirusProduct on = {L"Shield On", true, 0x61000};
    const LAntivirusProduct off = {L"Shield Off", true, 0x60100};
    const LAntivirusProduct unrated = {L"Old Guard", false, 0};
    struct Case {
        std::vector<LAntivirusProduct> products;
        bool vista;
        const wchar_t* name;
    };
    const Case cases[] = {
        {{}, true, L""},
        {{on, off}, true, L"Shield On"},
        {{off}, true, L""},
        {{on, unrated}, true, L"Old Guard"},
        {{unrated, on}, true, L"Shield On"},
        {{on, off}, false, L"Shield Off"}, // the older security center has no state
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickAntivirusProductName(c.products, c.vista), c.name);
}

TEST(AntivirusProduct, ThePartAsksTheNamespaceOfThisWindowsAndCopiesTheName) {
    ListedProducts source;
    source.products = {{L"Shield On", true, 0x61000}};
    LSecurityCenterAntivirus part(source);
    wchar_t name[260] = L"old";
    part.GetAntivirusProductName(name, 260);
    EXPECT_STREQ(name, L"Shield On");
    EXPECT_EQ(source.asked, L"ROOT\\SecurityCenter2"); // Windows 7 and later
}

TEST(AntivirusProduct, WithoutTheSecurityCenterNoProductIsNamed) {
    LSecurityCenterAntivirus part;
    wchar_t name[260] = L"old";
    part.GetAntivirusProductName(name, 260);
    EXPECT_STREQ(name, L"");
}
