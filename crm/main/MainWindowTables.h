#pragma once
// The static tables the main window builds its menus, accelerators, command bar and task pane
// from.

#include "quarn/ui/bars/LCommandBar.h"
#include "quarn/ui/frame/FrameMenus.h"
#include "quarn/ui/taskpane/LExplorerBar.h"

extern const LShortcut kMainAccelerators[];
extern const int kMainAcceleratorCount;

extern const LMenuEntry kMainMenuEntries[];
extern const int kMainMenuEntryCount;

// Dashboard, Account, Contact, Lead, To-Do, Event, Suite (the bar puts "File" before them).
extern const LCommandGroupEntry kMainCommandGroups[];

extern const wchar_t* const kTaskPaneGroupTitles[];
extern const LExplorerLinkEntry kTaskPaneLinks[];

// Pictures of the command bar's buttons (icon resources of 16, 24, 32 and 48 pixels).
enum MainWindowImage {
    kImageNew = 1401,
    kImageDelete,
    kImageImport,
    kImageExport,
    kImagePreview,
    kImagePrint,
    kImagePdf,
    kImageWeb,
    kImageOptions,
    kImageConvert,
    kImageFirstCompanion, // 1411 to 1417
};
