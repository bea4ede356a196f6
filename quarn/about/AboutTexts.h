#pragma once
// The distributor named on the about panel (section "Distributor" of the machine's key) and
// the licence terms the About box shows.

#include <cstddef>

// Distributor\Name, "Vantor Software" by default.
void ReadDistributorName(wchar_t* out260);
// Distributor\Contact: the text of the contact link, the maker's product address by default.
void ReadDistributorContact(wchar_t* out260);
// Distributor\URL: where the contact link leads, the product page by default.
void ReadDistributorUrl(wchar_t* out260);

extern const wchar_t kLicenseTermsText[];
