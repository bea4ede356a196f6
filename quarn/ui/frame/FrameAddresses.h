#pragma once
// The maker's pages that the frame's Help commands and share links open. Paths are below the
// maker's main web site (kMakerWebSite); full addresses stand alone.

#include <string>

constexpr wchar_t kProductHomePath[] = L"corvane/index.html";
constexpr wchar_t kSupportPath[] = L"support/index.html";
// Formatted with the program version.
constexpr wchar_t kBugReportPath[] = L"software/bug.html?software=Corvane&version=%s";
constexpr wchar_t kCataloguePath[] = L"business.html";
constexpr wchar_t kForumPath[] = L"forum/corvane/";
constexpr wchar_t kNewsletterPath[] = L"newsletter.html";
// The secondary site of the product pages.
constexpr wchar_t kProductSite[] = L"https://corvane.vantorsoftware.com/";
constexpr wchar_t kFacebookPage[] = L"https://www.facebook.com/VantorSoftware";
constexpr wchar_t kTwitterPage[] = L"https://twitter.com/VantorSoftware";
constexpr wchar_t kGooglePlusPage[] = L"https://plus.google.com/+VantorSoftware";

// The share sites and the maker's application id at Facebook.
constexpr wchar_t kFacebookShare[] = L"https://www.facebook.com/dialog/share";
constexpr wchar_t kFacebookAppId[] = L"1580379368927406";
constexpr wchar_t kTwitterShare[] = L"https://twitter.com/home";
constexpr wchar_t kGooglePlusShare[] = L"https://plus.google.com/_/+1/confirm?hl=en&url=";
constexpr wchar_t kStumbleUponShare[] = L"https://www.stumbleupon.com/submit?url=";
constexpr wchar_t kLinkedInShare[] = L"https://www.linkedin.com/shareArticle?url=";

// kMakerWebSite followed by the path (an absolute address opens as it is).
void OpenMakerPage(const wchar_t* path);
// The product home page's full address into out (260 characters).
void GetProductHomePage(wchar_t* out);

// Pages named in the program tables: a leading '+' puts the page on the maker's primary site
// (kMakerWebSite), any other on the product site (kProductSite). The programs of such rows
// are the maker's present ones, looked for only under its present name.
bool IsPrimarySitePage(const wchar_t* page);
// The page's full address: its site, then the page without the '+'.
std::wstring MakerSitePage(const wchar_t* page);
