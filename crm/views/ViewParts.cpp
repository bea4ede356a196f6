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

bool IsViewReportCommand(const ViewReportRequest& request) {
    if (request.command >= 1335 && request.command <= 1339)
        return true;
    return request.firstDetailCommand > 0 && int(request.command) >= request.firstDetailCommand &&
           int(request.command) < request.firstDetailCommand + 5;
}

bool RecordReportsPart::RunReportCommand(const ViewReportRequest& request) {
    if (!IsViewReportCommand(request))
        return false;
    ShowFeatureNotAvailable(request.window->Handle());
    return true;
}

void RecordCsvPart::ExportCsv(int, EntityListWindow& window) {
    ShowFeatureNotAvailable(window.Handle());
}

void RecordCsvPart::ImportCsv(int, EntityListWindow& window) {
    ShowFeatureNotAvailable(window.Handle());
}

ViewPartList& ViewParts() {
    static RelatedListsPart relatedLists;
    static RecordReportsPart reports;
    static RecordCsvPart csv;
    static ViewPartList parts = {&relatedLists, &reports, &csv};
    return parts;
}
