#include "crm/records/ChoiceLists.h"

#include "quarn/base/LStringList.h"
#include "quarn/base/WideText.h"

namespace {

const wchar_t* const kAccountTypeEntries[] = {L"Analyst",    L"Competitor", L"Customer",
                                              L"Integrator", L"Partner",    L"Press",
                                              L"Prospect",   L"Reseller",   L"Other"};

const wchar_t* const kIndustryEntries[] = {
    L"Apparel",        L"Banking",        L"Biotechnology",      L"Chemicals",
    L"Communications", L"Construction",   L"Consulting",         L"Education",
    L"Electronics",    L"Energy",         L"Engineering",        L"Entertainment",
    L"Environmental",  L"Finance",        L"Government",         L"Healthcare",
    L"Hospitality",    L"Insurance",      L"Machinery",          L"Manufacturing",
    L"Media",          L"Not For Profit", L"Recreation",         L"Retail",
    L"Shipping",       L"Technology",     L"Telecommunications", L"Transportation",
    L"Utilities",      L"Other"};

const wchar_t* const kLeadSourceEntries[] = {L"Cold Call",      L"Existing Customer",
                                             L"Self Generated", L"Employee",
                                             L"Partner",        L"Public Relations",
                                             L"Direct Mail",    L"Conference",
                                             L"Trade Show",     L"Web Site",
                                             L"Word of mouth",  L"Email",
                                             L"Campaign",       L"Other"};

const wchar_t* const kLeadStatusEntries[] = {L"New",      L"Assigned", L"In Process", L"Converted",
                                             L"Recycled", L"Dead",     L"Other"};

const wchar_t* const kTodoStatusEntries[] = {L"Open", L"Done", L"Not done"};

const wchar_t* const kEventTypeEntries[] = {L"Call",    L"Conference", L"Fundraising",
                                            L"Meeting", L"Recreation", L"Seminar",
                                            L"Social",  L"Other"};

const wchar_t* const kEventStatusEntries[] = {L"Planned", L"Held", L"Not Held"};

template <size_t N> constexpr ChoiceList MakeList(const wchar_t* const (&entries)[N]) {
    return {entries, N};
}

} // namespace

const ChoiceList kAccountTypes = MakeList(kAccountTypeEntries);
const ChoiceList kIndustries = MakeList(kIndustryEntries);
const ChoiceList kLeadSources = MakeList(kLeadSourceEntries);
const ChoiceList kLeadStatuses = MakeList(kLeadStatusEntries);
const ChoiceList kTodoStatuses = MakeList(kTodoStatusEntries);
const ChoiceList kEventTypes = MakeList(kEventTypeEntries);
const ChoiceList kEventStatuses = MakeList(kEventStatusEntries);

void FillChoiceList(LStringList& out, const ChoiceList& choices) {
    out.Clear();
    out.Add(L"");
    for (size_t i = 0; i < choices.count; ++i)
        out.Add(choices.entries[i]);
}

int FindChoice(const ChoiceList& choices, const wchar_t* text) {
    for (size_t i = 0; i < choices.count; ++i) {
        if (CompareWide(choices.entries[i], text) == 0)
            return static_cast<int>(i);
    }
    return -1;
}
