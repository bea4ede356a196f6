#pragma once
// Reads the contact items of a collection into records, first to last.

#include <oaidl.h>

// The property of the contact item read into each record field, in field order.
extern const wchar_t* const kContactPropertyNames[];

// Fills up to count records from the first item on; reading ends at the end of the
// collection, at the first item that is not a contact item (a distribution list, say) or
// after count records. A failed call answers its error; the records filled before it stay.
HRESULT ReadContactRecords(IDispatch* items, wchar_t* records, int count);
