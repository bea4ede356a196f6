#pragma once
// Values fixed when the program is built.

// The maker's main web site: pages opened in the browser and the web services.
constexpr wchar_t kMakerWebSite[] = L"https://www.vantorsoftware.com/";

// The program's version as the maker's pages and reports name it.
constexpr wchar_t kProgramVersion[] = L"3.01";
