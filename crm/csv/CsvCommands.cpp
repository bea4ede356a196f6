#include "crm/csv/CsvCommands.h"

#include "crm/csv/CsvExport.h"
#include "crm/csv/CsvImport.h"
#include "crm/csv/CsvMatchDialog.h"
#include "crm/views/EntityListWindow.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/dialogs/FileDialogs.h"

namespace {

constexpr wchar_t kSettingsSection[] = L"Settings";
constexpr wchar_t kImportFolder[] = L"ImportFolder";

void ShowExportOutcome(HWND owner, const CsvExportResult& result) {
    if (result.status == CsvExportResult::kCannotCreate) {
        ShowErrorMessageBox(owner,
                            L"Unable to open the selected file. Please confirm that you have "
                            L"write access to the file.",
                            L"Error");
        return;
    }
    if (result.status == CsvExportResult::kDone) {
        MessageBoxW(owner, L"The csv data file has been exported successfully.",
                    L"Export Complete", MB_OK | MB_ICONINFORMATION);
        return;
    }
    wchar_t text[512];
    if (result.writeFailed)
        FormatStringW(text, 512,
                      L"The csv data file could not be written completely: %d records were "
                      L"written before the error. Please check the free space and your write "
                      L"access to the file.",
                      result.written);
    else
        FormatStringW(text, 512,
                      L"%d of the selected records could not be read and are missing from the "
                      L"csv data file (they may be in use or deleted). %d records were exported.",
                      result.unreadable, result.written);
    ShowErrorMessageBox(owner, text, L"Export Incomplete");
}

void ShowImportOutcome(HWND owner, const CsvImportResult& result) {
    if (!result.fileRead) {
        ShowErrorMessageBox(owner,
                            L"Unable to read the selected file. Please confirm that the file "
                            L"exists and that you have read access to it.",
                            L"Error");
        return;
    }
    if (result.notSaved == 0)
        return;
    wchar_t text[512];
    FormatStringW(text, 512,
                  L"%d rows of the csv file could not be saved (the records may be in use). "
                  L"%d rows were imported.",
                  result.notSaved, result.saved);
    ShowErrorMessageBox(owner, text, L"Import Incomplete");
}

} // namespace

void RecordCsvCommands::ExportCsv(int view, EntityListWindow& window) {
    CsvKind kind;
    if (!CsvKindFromView(view, &kind) || !window.Options())
        return;
    std::vector<std::wstring> ids = window.SelectedRecordIds();
    if (ids.empty()) {
        window.ShowRecordListBalloon(CsvKindOf(kind).selectFirst);
        return;
    }
    wchar_t path[kPathSize] = L"";
    if (!ChooseCsvExportFile(window.Handle(), path))
        return;
    ShowExportOutcome(window.Handle(), ExportRecordsCsv(*window.Options(), kind, ids, path));
}

void RecordCsvCommands::ImportCsv(int view, EntityListWindow& window) {
    CsvKind kind;
    if (!CsvKindFromView(view, &kind) || !window.Options() || !window.SavePending())
        return;
    wchar_t folder[kPathSize] = L"", path[kPathSize] = L"";
    ReadUserSetting(kSettingsSection, kImportFolder, L"", folder);
    if (!ChooseFileToOpen(L"csv", window.Handle(), path, L"Locate a file", folder,
                          L"CSV files\0*.csv\0"))
        return;
    GetDirectoryPart(folder, path);
    WriteUserSetting(kSettingsSection, kImportFolder, folder);

    std::vector<std::wstring> fileFields;
    if (!ReadCsvFirstLineFields(path, fileFields)) {
        ShowImportOutcome(window.Handle(), CsvImportResult());
        return;
    }
    CsvMatchDialog dialog(kind, std::move(fileFields));
    if (!dialog.Run(window.Handle()) || !dialog.Matching().AnyMatched())
        return;
    CsvImportResult result = ImportRecordsCsv(*window.Options(), kind, path, dialog.Matching());
    window.ReloadRecords();
    ShowImportOutcome(window.Handle(), result);
}

void AttachRecordCsvCommands() {
    static RecordCsvCommands commands;
    ViewParts().csv = &commands;
}
