#pragma once
// Turning a lead into an account (found or created by the lead's company name) and a contact
// (found or created by the lead's full name). The lead's notes, to-dos and events move to a
// new contact; the lead's status becomes "Converted".

#include <cstddef>

class BusinessOptions;

constexpr size_t kConvertResultSize = 260;

// Fills result (260 characters) with the text to show. True when the conversion is complete:
// every record was saved. A lead that cannot be opened, or a new account or contact that
// cannot be saved, answers false with the reason; a new account whose contact could not be
// saved is removed again, so nothing is left half converted.
bool ConvertLead(const BusinessOptions& options, const wchar_t* leadId, wchar_t* result);
