#include "crm/views/ViewParts.h"

#include "crm/views/EntityListWindow.h"
#include "quarn/ui/frame/FrameParts.h"

void RelatedListsPart::OnRelatedCommand(EntityListWindow& window, int commandId, const wchar_t*,
                                        int) {
    // A selection change is no user command; the rest would open dialogs or menus.
    if (commandId != kCmdRelatedSelectionChanged)
        ShowFeatureNotAvailable(window.Handle());
}

void RelatedListsPart::OpenRelatedRecord(int, EntityListWindow& window, const wchar_t*) {
    ShowFeatureNotAvailable(window.Handle());
}

void RecordCsvPart::ExportCsv(int, EntityListWindow& window) {
    ShowFeatureNotAvailable(window.Handle());
}

void RecordCsvPart::ImportCsv(int, EntityListWindow& window) {
    ShowFeatureNotAvailable(window.Handle());
}

ViewPartList& ViewParts() {
    static RelatedListsPart relatedLists;
    static RecordCsvPart csv;
    static ViewPartList parts = {&relatedLists, &csv};
    return parts;
}
