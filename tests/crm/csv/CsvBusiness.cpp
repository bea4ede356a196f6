#include "CsvBusiness.h"

#include "crm/records/RecordFields.h"
#include "quarn/store/LRecordIterator.h"

#include <gtest/gtest.h>

#include <algorithm>

CsvBusiness::CsvBusiness() {
    m_options = std::make_unique<BusinessOptions>(m_folder.Path());
    Put(kMiscTable, kCompanyRecord, {{kCompanyName, L"Own Co"}, {kCompanyAddress, L"1 Main St"}});
    Put(kAccountsTable, L"own", {{kAccountName, L"Own Co"}});
    Put(kContactsTable, L"rep", {{kContactFirstName, L"Sam"}, {kContactAccountID, L"own"}});
}

void CsvBusiness::Put(const wchar_t* table, const wchar_t* id, FieldValues fields) {
    wchar_t folder[kRecordIdSize];
    LRecord record;
    record.Attach(id, m_options->TableFolder(folder, table));
    for (const auto& [name, value] : fields)
        record.SetString(name, value);
    ASSERT_TRUE(record.Flush());
}

std::wstring CsvBusiness::Field(const wchar_t* table, const wchar_t* id,
                                const wchar_t* name) const {
    wchar_t folder[kRecordIdSize];
    LRecord record;
    if (!record.Open(id, m_options->TableFolder(folder, table)))
        return L"<missing>";
    if (!record.FindField(name))
        return L"<absent>";
    LString value;
    record.GetLString(name, value);
    return value.Text();
}

std::vector<std::wstring> CsvBusiness::Ids(const wchar_t* table) const {
    wchar_t folder[kRecordIdSize];
    std::vector<std::wstring> ids;
    for (LRecordIterator it(m_options->TableFolder(folder, table)); it.current.IsBound(); it.Next())
        ids.emplace_back(it.current.Id());
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::wstring CsvBusiness::FindId(const wchar_t* table, const wchar_t* field,
                                 const wchar_t* text) const {
    for (const std::wstring& id : Ids(table))
        if (Field(table, id.c_str(), field) == text)
            return id;
    return L"";
}

CsvImportResult CsvBusiness::Import(CsvKind kind, const std::string& bytes,
                                    const CsvFieldMatching& matching) {
    std::wstring path = File(L"import.csv");
    WriteFileBytes(path, bytes);
    return ImportRecordsCsv(*m_options, kind, path.c_str(), matching);
}

CsvFieldMatching MatchColumns(CsvKind kind, std::initializer_list<std::pair<const wchar_t*, int>>
                                                captionToColumn) {
    CsvFieldMatching matching(kind);
    const CsvKindInfo& info = CsvKindOf(kind);
    for (const auto& [caption, column] : captionToColumn) {
        bool found = false;
        for (size_t field = 0; field < info.columnCount; ++field)
            if (!found && std::wstring(info.columns[field].caption) == caption) {
                matching.columnOfField[field] = column;
                found = true;
            }
        EXPECT_TRUE(found) << "no column " << std::string(caption, caption + wcslen(caption));
    }
    return matching;
}

CsvFieldMatching MatchAll(CsvKind kind) {
    CsvFieldMatching matching(kind);
    for (size_t field = 0; field < matching.columnOfField.size(); ++field)
        matching.columnOfField[field] = static_cast<int>(field);
    return matching;
}
