#include "crm/csv/CsvExport.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "quarn/base/TextConvert.h"
#include "quarn/csv/LCsvLineWriter.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/store/LRecord.h"

namespace {

constexpr DWORD kCreateBudgetMs = 1000;

// A linked record's name; empty for no link or a record that is gone.
void LinkedName(const BusinessOptions& options, CsvValueKind kind, const wchar_t* id,
                LString& out) {
    out.Assign(L"");
    if (!id[0] || !IsSafeRecordId(id))
        return;
    wchar_t folder[kRecordIdSize];
    LRecord linked;
    if (kind == CsvValueKind::kAccountLink) {
        if (linked.OpenIfExists(id, GetAccountsFolder(options, folder)))
            linked.GetLString(kAccountName, out);
        return;
    }
    if (linked.OpenIfExists(id, GetContactsFolder(options, folder))) {
        wchar_t name[kRecordIdSize];
        GetContactFullName(linked, name);
        out.Assign(name);
    }
}

void AppendRecord(const BusinessOptions& options, const CsvKindInfo& info, const LRecord& record,
                  LCsvLineWriter& line) {
    LString value;
    wchar_t text[kRecordIdSize];
    for (size_t i = 0; i < info.columnCount; ++i) {
        const CsvColumn& column = info.columns[i];
        switch (column.kind) {
        case CsvValueKind::kNumber:
            FormatStringW(text, kRecordIdSize, L"%d", record.GetInt(column.field, 0));
            line.AppendField(text);
            break;
        case CsvValueKind::kFlag:
            line.AppendField(record.GetBool(column.field) ? L"1" : L"0");
            break;
        case CsvValueKind::kAccountLink:
        case CsvValueKind::kContactLink:
            LinkedName(options, column.kind, record.GetString(text, column.field, L""), value);
            line.AppendField(value.Text());
            break;
        default:
            record.GetLString(column.field, value);
            line.AppendField(value.Text());
            break;
        }
    }
}

} // namespace

CsvExportResult ExportRecordsCsv(const BusinessOptions& options, CsvKind kind,
                                 const std::vector<std::wstring>& ids, const wchar_t* path) {
    CsvExportResult result;
    LFileHandle file(CreateFileRetry(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                                     kCreateBudgetMs));
    if (!file.IsOpen()) {
        result.status = CsvExportResult::kCannotCreate;
        return result;
    }
    const CsvKindInfo& info = CsvKindOf(kind);
    LCsvLineWriter line;
    for (size_t i = 0; i < info.columnCount; ++i)
        line.AppendField(info.columns[i].caption);
    result.writeFailed = line.WriteLine(file.Get()) == 0;

    wchar_t folder[kRecordIdSize];
    options.TableFolder(folder, info.table);
    for (size_t i = 0; i < ids.size() && !result.writeFailed; ++i) {
        LRecord record;
        if (!IsSafeRecordId(ids[i].c_str()) || !record.Open(ids[i].c_str(), folder)) {
            ++result.unreadable;
            continue;
        }
        line.Clear();
        AppendRecord(options, info, record, line);
        if (line.WriteLine(file.Get()) == 0)
            result.writeFailed = true;
        else
            ++result.written;
    }
    if (!file.Close())
        result.writeFailed = true;
    if (result.writeFailed || result.unreadable > 0)
        result.status = CsvExportResult::kIncomplete;
    return result;
}
