#include "ShuffledNames.h"

#include <random>

std::vector<std::wstring> ShuffledNames(int count, unsigned seed) {
    static const wchar_t* const kWords[] = {
        L"Café",  L"café",   L"Müller", L"MÜLLER",  L"Ångström",   L"Zeta",        L"alpha",
        L"Alpha", L"Item",   L"item",   L"O'Brien", L"de la Cruz", L"Smith-Jones", L"Łódź",
        L"École", L"Straße", L"zz",     L"Bäcker",  L"Baker",      L"Oak"};
    const size_t words = sizeof kWords / sizeof kWords[0];
    std::mt19937 random(seed);
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i) {
        std::wstring name = kWords[random() % words];
        if (random() % 3 == 0)
            name += L" " + std::to_wstring(random() % 120);
        if (random() % 2 == 0)
            name += std::wstring(L" ") + kWords[random() % words];
        names.push_back(name);
    }
    return names;
}
