#pragma once
// Values fixed when the program is built.

// The maker's main web site: pages opened in the browser and the web services.
constexpr wchar_t kMakerWebSite[] = L"https://www.vantorsoftware.com/";
