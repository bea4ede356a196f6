// Times a CSV import: csv_import_bench import <business folder> <csv file> imports the contacts
// of the file (every record field from the column of its own number, a header line skipped)
// and prints "ms <milliseconds>" and the rows saved. csv_import_bench bare <from business>
// <to business> reads the record files the import made (contacts and accounts, outside the
// timing) and writes the same bytes as new files with a plain CreateFileW (CREATE_NEW) +
// WriteFile + CloseHandle each: the platform's floor for the same files.
#include "crm/business/BusinessOptions.h"
#include "crm/csv/CsvImport.h"
#include "crm/records/RecordFields.h"
#include "quarn/files/LFileFinder.h"

#include "support/HelperArgs.h"

#include <chrono>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct RecordFile {
    std::wstring path;
    std::string bytes;
};

bool ReadAll(const std::wstring& path, std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    GetFileSizeEx(file, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD done = 0;
    bool read = bytes.empty() ||
                ReadFile(file, bytes.data(), DWORD(bytes.size()), &done, nullptr) != FALSE;
    CloseHandle(file);
    return read && done == bytes.size();
}

bool CollectTable(const std::wstring& from, const std::wstring& to, const wchar_t* table,
                  std::vector<RecordFile>& files) {
    std::wstring source = from + L"\\" + table, target = to + L"\\" + table;
    CreateDirectoryW(target.c_str(), nullptr);
    LFileFinder finder;
    for (bool more = finder.First(source.c_str(), L"*.dat"); more; more = finder.Next()) {
        RecordFile file{target + L"\\" + finder.Name(), {}};
        if (!ReadAll(source + L"\\" + finder.Name(), file.bytes))
            return false;
        files.push_back(std::move(file));
    }
    return true;
}

int WriteBare(const wchar_t* from, const wchar_t* to) {
    std::vector<RecordFile> files;
    if (!CollectTable(from, to, kContactsTable, files) ||
        !CollectTable(from, to, kAccountsTable, files))
        return 1;
    Clock::time_point start = Clock::now();
    for (const RecordFile& record : files) {
        HANDLE file = CreateFileW(record.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return 1;
        DWORD done = 0;
        bool written =
            WriteFile(file, record.bytes.data(), DWORD(record.bytes.size()), &done, nullptr);
        CloseHandle(file);
        if (!written)
            return 1;
    }
    printf("ms %.1f\nfiles %d\n", MillisecondsSince(start), static_cast<int>(files.size()));
    return 0;
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 4)
        return 2;
    std::wstring mode = args.argv[1];
    if (mode == L"bare")
        return WriteBare(args.argv[2], args.argv[3]);
    BusinessOptions options(args.argv[2]);
    CsvFieldMatching matching(CsvKind::kContacts);
    for (size_t field = 0; field < matching.columnOfField.size(); ++field)
        matching.columnOfField[field] = static_cast<int>(field);
    Clock::time_point start = Clock::now();
    CsvImportResult result = ImportRecordsCsv(options, CsvKind::kContacts, args.argv[3], matching);
    printf("ms %.1f\nsaved %d\n", MillisecondsSince(start), result.saved);
    return result.fileRead && result.notSaved == 0 ? 0 : 1;
}
