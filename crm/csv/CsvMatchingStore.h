#pragma once
// The field matching of the last confirmed import of a kind, kept per user in the kind's
// settings section: "Count" the number of record fields, then "0", "1", ... the CSV column
// matched to each field or -1.

#include "crm/csv/CsvColumns.h"

#include <vector>

// One column per record field of the kind; -1 where nothing is stored.
std::vector<int> LoadStoredMatching(CsvKind kind);
// Deletes the section and writes it again.
void StoreMatching(CsvKind kind, const std::vector<int>& columnOfField);
