#pragma once
// "Export to CSV" and "Import from CSV" of the account, contact and lead views: the file
// dialogs, the field-matching dialog and the messages around ExportRecordsCsv and
// ImportRecordsCsv.

#include "crm/views/ViewParts.h"

class RecordCsvCommands : public RecordCsvPart {
public:
    void ExportCsv(int view, EntityListWindow& window) override;
    void ImportCsv(int view, EntityListWindow& window) override;
};

// Attaches the commands to ViewParts() (once, at the desktop start).
void AttachRecordCsvCommands();
