#pragma once
// The maker's feedback and thank-you pages, each with the query the maker's scripts read.
// Every value that comes from a setting or the user is percent-encoded; the product's name is
// a constant already in that form.

#include <ctime>

class LString;

// The maker's site (kMakerWebSite) followed by the path.
void BuildMakerSitePageUrl(const wchar_t* path, LString& out);
// "software/likeit.html": software, version ("&wine=1" under Wine), appname, an empty domain,
// base, the sender address, "&svar=" when set, then the usage sample.
void BuildLikeItPageUrl(LString& out);
// "software/rateit.html" with the rating (1 "I love it" to 4 "I hate it"), the system, the
// language, the maker's domain, "&svar=" and "&email=" when set, the install source and the
// usage sample.
void BuildRatingPageUrl(int rating, LString& out);
// "software/bug.html?software=Corvane&version=3.01".
void BuildBugPageUrl(LString& out);
// The bug page with "&xi=Service-" and the recorded exception.
void BuildCrashReportPageUrl(const wchar_t* exception, LString& out);
// "suggestions/index.html?software=Corvane&version=3.01".
void BuildSuggestionsPageUrl(LString& out);
// "software/thanks.html" with the product query and the usage sample.
void BuildThanksPageUrl(LString& out);
// "software/thanksforusing.html" with the product query, the usage sample, days and runs.
void BuildLongTermThanksPageUrl(time_t now, LString& out);
// A product page: "+name" on the maker's site, any other name on the product site, as
// "<name>.html" with the product query.
void BuildProductPageUrl(const wchar_t* page, LString& out);
