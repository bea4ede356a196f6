#pragma once
// What the record views ask of the parts of the program built beside them: the related-item
// lists under the property panels, and CSV import and export.
// Each part attaches its implementation to ViewParts(); with nothing attached a user command
// says "This feature is not available in this build." and does nothing else, and a background
// step (creating or filling the related lists) does nothing.

#include <windows.h>

class EntityListWindow;

// The related lists' commands that reach the part through OnRelatedCommand.
enum RelatedListCommand {
    kCmdRelatedAdd = 4444,
    kCmdRelatedDelete = 4445,
    kCmdRelatedEdit = 4446,
    kCmdRelatedSelectionChanged = 4447,
};

class RelatedListsPart {
public:
    virtual ~RelatedListsPart() = default;
    // In the window's OnInitDialog, after its tab control exists: the related lists whose ids
    // the window keeps, and the Add, Edit and Delete buttons.
    virtual void CreateRelatedLists(EntityListWindow& window, int ownerType) {
        (void)window;
        (void)ownerType;
    }
    // After LoadRecord's ClearDetail: the lists of the shown record, each sorted.
    virtual void FillRelatedLists(EntityListWindow& window, const wchar_t* ownerId, int ownerType) {
        (void)window;
        (void)ownerId;
        (void)ownerType;
    }
    // The tab control's selection changed.
    virtual void OnRelatedTabChanged(EntityListWindow& window) { (void)window; }
    // Add, Edit, Delete, the selection of a related list, and the attachment menu and its
    // commands of the notes list.
    virtual void OnRelatedCommand(EntityListWindow& window, int commandId, const wchar_t* ownerId,
                                  int ownerType);
    // The Add, Edit and Delete buttons' states (after UpdateControls).
    virtual void UpdateRelatedButtons(EntityListWindow& window) { (void)window; }
    // Switches the main window to another view (1 accounts, 2 contacts ... as the command-bar
    // groups less one) and selects the record of that name there.
    virtual void OpenRelatedRecord(int viewType, EntityListWindow& window, const wchar_t* name);
};

class RecordCsvPart {
public:
    virtual ~RecordCsvPart() = default;
    // view: 0 accounts, 1 contacts, 2 leads.
    virtual void ExportCsv(int view, EntityListWindow& window);
    virtual void ImportCsv(int view, EntityListWindow& window);
};

// Every pointer is set (to a do-nothing part until the real one is attached).
struct ViewPartList {
    RelatedListsPart* relatedLists;
    RecordCsvPart* csv;
};

ViewPartList& ViewParts();
