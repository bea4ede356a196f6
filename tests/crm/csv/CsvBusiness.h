#pragma once
// A business folder of its own for CSV tests: the own company "Own Co" (account "own",
// salesperson contact "rep" named "Sam"), records put and read back by field, and CSV files
// written and read as bytes.

#include "crm/business/BusinessOptions.h"
#include "crm/csv/CsvImport.h"
#include "support/TestFolder.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using FieldValues = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

class CsvBusiness {
public:
    CsvBusiness();

    const BusinessOptions& Options() const { return *m_options; }
    void Put(const wchar_t* table, const wchar_t* id, FieldValues fields);
    // The field as stored ("<missing>" without the record, "<absent>" without the field).
    std::wstring Field(const wchar_t* table, const wchar_t* id, const wchar_t* name) const;
    std::vector<std::wstring> Ids(const wchar_t* table) const;
    // The id of the first record whose field holds exactly the text ("" when none).
    std::wstring FindId(const wchar_t* table, const wchar_t* field, const wchar_t* text) const;
    std::wstring File(const wchar_t* name) const { return m_folder.Join(name); }

    // Writes the bytes as a file of the business folder and imports it.
    CsvImportResult Import(CsvKind kind, const std::string& bytes,
                           const CsvFieldMatching& matching);

private:
    TestFolder m_folder;
    std::unique_ptr<BusinessOptions> m_options;
};

// The matching that feeds each named record field from the CSV column of that number.
CsvFieldMatching MatchColumns(CsvKind kind, std::initializer_list<std::pair<const wchar_t*, int>>
                                                captionToColumn);
// Every record field from the column of its own number (a file with the export's columns).
CsvFieldMatching MatchAll(CsvKind kind);
