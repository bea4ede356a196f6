#pragma once
// Reading a CSV file into records of one kind: each row updates the record of its key (the
// account name, or the person's full name) or creates one, with every field of the kind set
// from its matched column or emptied. The commands with their dialogs sit above this
// (CsvCommands.h).

#include "crm/csv/CsvColumns.h"

#include <vector>

class BusinessOptions;

// Which CSV column (0-based) feeds each record field of the kind, -1 for none, and the number
// of leading records of the file that are not imported (1 skips a header line).
struct CsvFieldMatching {
    std::vector<int> columnOfField;
    int startRow = 1;

    // Every field unmatched.
    explicit CsvFieldMatching(CsvKind kind);
    bool AnyMatched() const;
};

struct CsvImportResult {
    bool fileRead = false;  // the file could be opened and read
    int saved = 0;          // rows whose record was saved
    int notSaved = 0;       // rows whose record (or a record it links to) could not be saved
    int skipped = 0;        // rows without a key name
};

CsvImportResult ImportRecordsCsv(const BusinessOptions& options, CsvKind kind,
                                 const wchar_t* path, const CsvFieldMatching& matching);
