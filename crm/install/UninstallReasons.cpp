#include "crm/install/UninstallReasons.h"

const LUninstallReason kUninstallReasons[] = {
    {"NotUsed", L"I don't use it very often", nullptr, nullptr,
     L"A full list of our products can be found at the below website. You may find another "
     L"product that is more suitable for your needs.",
     true},
    {"Problem", L"I have problems using it", L"Please tell us what problems you have had?",
     L"[Enter the problem you had here]", nullptr, false},
    {"Features", L"It doesn't have features that I want",
     L"Please let us know what features are missing?", L"[Enter which features were missing here]",
     nullptr, false},
    {"Prefer", L"I prefer another product",
     L"Please tell us why you prefer the other product? [Optional]",
     L"[Enter which product you preferred and why]", nullptr, false},
    {"Other", L"Other", nullptr, L"[Enter the reason for uninstall]", nullptr, false},
    {"", L"", nullptr, nullptr, nullptr, false},
};

int UninstallReasonCount() {
    int count = 0;
    while (kUninstallReasons[count].label[0])
        ++count;
    return count;
}
