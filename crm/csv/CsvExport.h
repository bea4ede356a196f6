#pragma once
// Writing the chosen records of one kind to a CSV file: the column captions, then one line per
// record in the order given. The commands with their dialogs sit above this (CsvCommands.h).

#include "crm/csv/CsvColumns.h"

#include <string>
#include <vector>

class BusinessOptions;

struct CsvExportResult {
    enum Status {
        kDone,          // every record read and every line written
        kCannotCreate,  // the file could not be created; nothing was written
        kIncomplete,    // records that could not be read were left out, or a write failed
    };
    Status status = kDone;
    int written = 0;     // record lines written
    int unreadable = 0;  // records whose file could not be read
    bool writeFailed = false;  // a line could not be written; the lines after it are missing
};

// Replaces the file at path (the create waits up to 1,000 ms while another program holds it).
CsvExportResult ExportRecordsCsv(const BusinessOptions& options, CsvKind kind,
                                 const std::vector<std::wstring>& ids, const wchar_t* path);
