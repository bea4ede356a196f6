#include "crm/csv/CsvImport.h"

#include "crm/business/BusinessOptions.h"
#include "crm/csv/CsvNameIndex.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "quarn/base/IntText.h"
#include "quarn/csv/LCsvTokenizer.h"
#include "quarn/csv/LTextFileReader.h"
#include "quarn/store/LRecord.h"

#include <cwctype>
#include <string>
#include <unordered_set>

namespace {

constexpr size_t kPlainLength = 259;

std::wstring TrimBlanks(const std::wstring& text) {
    size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return std::wstring();
    size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

std::wstring Plain(const std::wstring& text) {
    std::wstring trimmed = TrimBlanks(text);
    if (trimmed.size() > kPlainLength)
        trimmed.resize(kPlainLength);
    return trimmed;
}

// Spreadsheet programs write the line breaks inside a cell as a bare LF; the multi-line edits
// of the desktop need CR LF.
std::wstring WithCrLf(const std::wstring& text) {
    if (text.find_first_of(L"\r\n") == std::wstring::npos)
        return text;
    std::wstring out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            out += L"\r\n";
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// One import's look-ups and the records it links to.
class CsvImporter {
public:
    CsvImporter(const BusinessOptions& options, CsvKind kind, const CsvFieldMatching& matching)
        : m_options(options), m_info(CsvKindOf(kind)), m_matching(matching),
          m_rows(TableFolder(options, m_info.table), RowNameOf(kind)),
          m_accounts(TableFolder(options, kAccountsTable), CsvAccountNameOf),
          m_contacts(TableFolder(options, kContactsTable), GetContactFullName) {}

    void ImportRow(const wchar_t* line, CsvImportResult& result);

private:
    static std::wstring TableFolder(const BusinessOptions& options, const wchar_t* table) {
        wchar_t folder[kRecordIdSize];
        return options.TableFolder(folder, table);
    }
    static CsvNameIndex::NameOf RowNameOf(CsvKind kind) {
        switch (kind) {
        case CsvKind::kAccounts:
            return CsvAccountNameOf;
        case CsvKind::kContacts:
            return GetContactFullName;
        default:
            return GetLeadFullName;
        }
    }
    // The index the kind's own rows are found in (the contacts index for contacts).
    CsvNameIndex& Rows() { return m_info.table == kContactsTable ? m_contacts : m_rows; }

    std::wstring Value(const std::vector<std::wstring>& cells, size_t field) const;
    std::wstring RowKey(const std::vector<std::wstring>& cells) const;
    // The id of the linked record of that name, created when there is none; false when it
    // had to be created and could not be saved.
    bool LinkId(CsvValueKind kind, const std::wstring& name, std::wstring& id);
    void AddSalesperson(const std::wstring& name);

    const BusinessOptions& m_options;
    const CsvKindInfo& m_info;
    const CsvFieldMatching& m_matching;
    CsvNameIndex m_rows;
    CsvNameIndex m_accounts;
    CsvNameIndex m_contacts;
    // Salespeople already handled in this import (in lower case, as the own company's
    // contacts are compared).
    std::unordered_set<std::wstring> m_salespeople;
};

std::wstring CsvImporter::Value(const std::vector<std::wstring>& cells, size_t field) const {
    int column = m_matching.columnOfField[field];
    if (column < 0 || static_cast<size_t>(column) >= cells.size())
        return std::wstring();
    const std::wstring& cell = cells[column];
    return m_info.columns[field].kind == CsvValueKind::kWhole ? WithCrLf(cell) : Plain(cell);
}

std::wstring CsvImporter::RowKey(const std::vector<std::wstring>& cells) const {
    std::wstring name = Value(cells, m_info.keyColumn);
    if (name.empty() || m_info.salutationColumn < 0)
        return name;
    // As GetContactFullName joins a person's name.
    std::wstring full = Value(cells, m_info.salutationColumn) + L" " + name + L" " +
                        Value(cells, m_info.lastNameColumn);
    return TrimBlanks(full);
}

bool CsvImporter::LinkId(CsvValueKind kind, const std::wstring& name, std::wstring& id) {
    id.clear();
    if (name.empty())
        return true;
    bool account = kind == CsvValueKind::kAccountLink;
    CsvNameIndex& index = account ? m_accounts : m_contacts;
    if (const std::wstring* found = index.Find(name.c_str())) {
        id = *found;
        return true;
    }
    LRecord linked;
    linked.CreateNew(index.Folder());
    linked.SetString(account ? kAccountName : kContactFirstName, name.c_str());
    if (!linked.Flush())
        return false;
    id = linked.Id();
    index.Add(name.c_str(), linked.Id());
    return true;
}

void CsvImporter::AddSalesperson(const std::wstring& name) {
    if (name.empty() || !m_salespeople.insert(Lower(name)).second)
        return;
    if (AddOwnCompanyContact(m_options, name.c_str()))
        m_contacts.Invalidate();
}

void CsvImporter::ImportRow(const wchar_t* line, CsvImportResult& result) {
    std::vector<std::wstring> cells;
    for (LCsvTokenizer fields(line); !fields.AtEnd(); fields.Next())
        cells.emplace_back(fields.Field());
    std::wstring key = RowKey(cells);
    if (key.empty()) {
        ++result.skipped;
        return;
    }
    LRecord record;
    if (const std::wstring* existing = Rows().Find(key.c_str())) {
        // A record held by another program past the waits is not made a second time.
        if (!record.Open(existing->c_str(), Rows().Folder())) {
            ++result.notSaved;
            return;
        }
    } else {
        record.CreateNew(Rows().Folder());
    }

    bool linksSaved = true;
    std::wstring id;
    for (size_t field = 0; field < m_info.columnCount; ++field) {
        const CsvColumn& column = m_info.columns[field];
        std::wstring value = Value(cells, field);
        switch (column.kind) {
        case CsvValueKind::kNumber:
            record.SetInt(column.field, ParseLeadingInt(value.c_str()));
            break;
        case CsvValueKind::kFlag:
            record.SetBool(column.field, value == L"1");
            break;
        case CsvValueKind::kAccountLink:
        case CsvValueKind::kContactLink:
            linksSaved = LinkId(column.kind, value, id) && linksSaved;
            record.SetString(column.field, id.c_str());
            break;
        case CsvValueKind::kSalesperson:
            AddSalesperson(value);
            record.SetString(column.field, value.c_str());
            break;
        default:
            record.SetString(column.field, value.c_str());
            break;
        }
    }
    bool created = !record.LoadedId()[0];
    if (!record.Flush()) {
        // Nothing half-saved stays behind to be written when the record goes.
        record.DropChanges();
        ++result.notSaved;
        return;
    }
    if (created)
        Rows().Add(key.c_str(), record.Id());
    if (linksSaved)
        ++result.saved;
    else
        ++result.notSaved;
}

} // namespace

CsvFieldMatching::CsvFieldMatching(CsvKind kind)
    : columnOfField(CsvKindOf(kind).columnCount, -1) {}

bool CsvFieldMatching::AnyMatched() const {
    for (int column : columnOfField)
        if (column >= 0)
            return true;
    return false;
}

CsvImportResult ImportRecordsCsv(const BusinessOptions& options, CsvKind kind,
                                 const wchar_t* path, const CsvFieldMatching& matching) {
    CsvImportResult result;
    LTextFileReader reader;
    if (!reader.Open(path))
        return result;
    result.fileRead = true;
    if (!matching.AnyMatched())
        return result;
    CsvImporter importer(options, kind, matching);
    for (int number = 1; reader.HasLine(); ++number) {
        if (number > matching.startRow)
            importer.ImportRow(reader.Line(), result);
        if (!reader.ReadLine())
            break;
    }
    return result;
}
