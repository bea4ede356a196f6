#pragma once
// The choice lists that fill some record fields. Each is shown with an empty first entry; the
// stored value is the text, and texts typed elsewhere are kept as they are.

#include <cstddef>

class LStringList;

struct ChoiceList {
    const wchar_t* const* entries; // without the empty first entry
    size_t count;
};

extern const ChoiceList kAccountTypes;  // AccountType
extern const ChoiceList kIndustries;    // AccountIndustry, LeadIndustry
extern const ChoiceList kLeadSources;   // ContactLeadSource, LeadSource
extern const ChoiceList kLeadStatuses;  // LeadStatus
extern const ChoiceList kTodoStatuses;  // TodoStatus
extern const ChoiceList kEventTypes;    // CalendarNoteType
extern const ChoiceList kEventStatuses; // CalendarNoteStatus

// Clears the list and fills it with an empty entry and then the choices in order.
void FillChoiceList(LStringList& out, const ChoiceList& choices);
// The position of text among the choices (exact comparison), or -1.
int FindChoice(const ChoiceList& choices, const wchar_t* text);
