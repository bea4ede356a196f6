#include "crm/csv/CsvMatchingStore.h"

#include "quarn/base/TextConvert.h"
#include "quarn/settings/Settings.h"

namespace {

void FieldValueName(size_t field, wchar_t* out) {
    FormatStringW(out, 16, L"%d", static_cast<int>(field));
}

} // namespace

std::vector<int> LoadStoredMatching(CsvKind kind) {
    const CsvKindInfo& info = CsvKindOf(kind);
    std::vector<int> columns(info.columnCount, -1);
    wchar_t name[16];
    for (size_t field = 0; field < columns.size(); ++field) {
        FieldValueName(field, name);
        int column = ReadUserSettingInt(info.matchingSection, name, -1);
        columns[field] = column < 0 ? -1 : column;
    }
    return columns;
}

void StoreMatching(CsvKind kind, const std::vector<int>& columnOfField) {
    const CsvKindInfo& info = CsvKindOf(kind);
    DeleteUserSettingsSection(info.matchingSection);
    WriteUserSettingInt(info.matchingSection, L"Count", static_cast<int>(columnOfField.size()));
    wchar_t name[16];
    for (size_t field = 0; field < columnOfField.size(); ++field) {
        FieldValueName(field, name);
        WriteUserSettingInt(info.matchingSection, name, columnOfField[field]);
    }
}
