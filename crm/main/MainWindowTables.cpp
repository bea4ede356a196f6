#include "crm/main/MainWindowTables.h"

#include "crm/main/MainWindow.h"
#include "quarn/ui/controls/LControl.h"

const LShortcut kMainAccelerators[] = {
    {'O' | kKeyCtrl, kCmdOptions},   {'W' | kKeyCtrl, kCmdOpenWebAccess},
    {'N' | kKeyCtrl, kCmdNewRecord}, {'D' | kKeyCtrl, kCmdDeleteRecord},
    {'I' | kKeyCtrl, kCmdImportCsv}, {'E' | kKeyCtrl, kCmdExportCsv},
};
const int kMainAcceleratorCount = sizeof kMainAccelerators / sizeof kMainAccelerators[0];

const LMenuEntry kMainMenuEntries[] = {
    {-1, L"Corvane"},
    {kCmdNewRecord, L"New Record"},
    {kCmdDeleteRecord, L"Delete Current Record"},
    {0, nullptr},
    {kCmdBusinesses, L"Multiple &Businesses..."},
    {-1, nullptr},
    {-1, L"&Tools"},
    {kCmdOptions, L"&Options..."},
    {kCmdOpenWebAccess, L"Open &Web Access"},
    {kCmdImportContacts, L"Import contacts from Outlook"},
    {0, nullptr},
    {kCmdImportCsv, L"Import from CSV"},
    {kCmdExportCsv, L"Export to CSV"},
    {0, nullptr},
    {kCmdBackup, L"&Backup Data..."},
    {kCmdRestore, L"&Restore Data..."},
    {-1, nullptr},
};
const int kMainMenuEntryCount = sizeof kMainMenuEntries / sizeof kMainMenuEntries[0];

namespace {

constexpr LCommandButtonEntry kSeparator = {0, 0, L"", L"", kButtonSeparator};
constexpr LCommandButtonEntry kWebButton = {kCmdOpenWebAccess, kImageWeb, L"Web", L"Web Access", 0};
constexpr LCommandButtonEntry kOptionsButton = {kCmdOptions, kImageOptions, L"Options",
                                                L"Adjust settings and options", 0};
constexpr LCommandButtonEntry kNewButton = {kCmdNewRecord, kImageNew, L"New",
                                            L"Create a new record", 0};
constexpr LCommandButtonEntry kDeleteButton = {kCmdDeleteRecord, kImageDelete, L"Delete",
                                               L"Delete current selected records", 0};
constexpr LCommandButtonEntry kImportButton = {kCmdImportCsv, kImageImport, L"Import",
                                               L"Import items from CSV file", 0};
constexpr LCommandButtonEntry kExportButton = {kCmdExportCsv, kImageExport, L"Export",
                                               L"Export items to CSV file", 0};

const LCommandButtonEntry kDashboardButtons[] = {kWebButton, kOptionsButton};

// The three list-report buttons of a record kind, and the buttons that end every record group.
// clang-format off
#define LIST_REPORT_BUTTONS(kind)                                                          \
    {kCmdPreviewList, kImagePreview, L"Preview", L"Preview " kind L" list report", 0},     \
    {kCmdPrintList, kImagePrint, L"Print", L"Print " kind L" list report", 0},             \
    {kCmdPdfList, kImagePdf, L"PDF", L"Save " kind L" list report to PDF file", 0}
#define CSV_BUTTONS kSeparator, kImportButton, kExportButton, kSeparator
#define GROUP_END_BUTTONS kSeparator, kWebButton, kOptionsButton

const LCommandButtonEntry kAccountButtons[] = {
    kNewButton, kDeleteButton, CSV_BUTTONS, LIST_REPORT_BUTTONS(L"account"), GROUP_END_BUTTONS};

const LCommandButtonEntry kContactButtons[] = {
    kNewButton, kDeleteButton, CSV_BUTTONS, LIST_REPORT_BUTTONS(L"contact"), GROUP_END_BUTTONS};

const LCommandButtonEntry kLeadButtons[] = {
    kNewButton, kDeleteButton,
    {kCmdConvertLead, kImageConvert, L"Convert", L"Convert lead to account and contact", 0},
    CSV_BUTTONS, LIST_REPORT_BUTTONS(L"lead"), GROUP_END_BUTTONS};

// No CSV import or export for to-dos and events.
const LCommandButtonEntry kTodoButtons[] = {
    kNewButton, kDeleteButton, kSeparator, LIST_REPORT_BUTTONS(L"to-do"), GROUP_END_BUTTONS};

const LCommandButtonEntry kEventButtons[] = {
    kNewButton, kDeleteButton, kSeparator, LIST_REPORT_BUTTONS(L"event"), GROUP_END_BUTTONS};
// clang-format on

#undef LIST_REPORT_BUTTONS
#undef CSV_BUTTONS
#undef GROUP_END_BUTTONS

// The maker's companion programs; 4204 is the companion server, which is only installed.
const LCommandButtonEntry kSuiteButtons[] = {
    {4201, kImageFirstCompanion + 0, L"Invoices", L"Install and run Vantor Invoicing", 0},
    {4202, kImageFirstCompanion + 1, L"Inventory", L"Install and run Vantor Inventory", 0},
    {4203, kImageFirstCompanion + 2, L"Accounts", L"Install and run Vantor Bookkeeping", 0},
    {4204, kImageFirstCompanion + 3, L"Server", L"Install the Vantor companion server", 0},
    {4205, kImageFirstCompanion + 4, L"Mailer", L"Install and run Vantor Mailer", 0},
    {4206, kImageFirstCompanion + 5, L"Schedule", L"Install and run Vantor Scheduler", 0},
    {4207, kImageFirstCompanion + 6, L"Time", L"Install and run Vantor Timesheets", 0},
};

template <size_t N> constexpr int CountOf(const LCommandButtonEntry (&)[N]) {
    return int(N);
}

} // namespace

const LCommandGroupEntry kMainCommandGroups[] = {
    {kCmdDashboardView + 0, L"Dashboard", kDashboardButtons, CountOf(kDashboardButtons)},
    {kCmdDashboardView + 1, L"Account", kAccountButtons, CountOf(kAccountButtons)},
    {kCmdDashboardView + 2, L"Contact", kContactButtons, CountOf(kContactButtons)},
    {kCmdDashboardView + 3, L"Lead", kLeadButtons, CountOf(kLeadButtons)},
    {kCmdDashboardView + 4, L"To-Do", kTodoButtons, CountOf(kTodoButtons)},
    {kCmdDashboardView + 5, L"Event", kEventButtons, CountOf(kEventButtons)},
    {1306, L"Suite", kSuiteButtons, CountOf(kSuiteButtons)},
    {0, nullptr, nullptr, 0},
};

const wchar_t* const kTaskPaneGroupTitles[] = {L"Dashboard", L"Account", L"Contact", L"Lead",
                                               L"To-Do",     L"Event",   nullptr};

const LExplorerLinkEntry kTaskPaneLinks[] = {
    {0, kCmdNewAccount + 0, L"New Account", L"Create a new account"},
    {1, kCmdNewAccount + 1, L"New Contact", L"Create a new contact"},
    {2, kCmdNewAccount + 2, L"New Lead", L"Create a new lead"},
    {3, kCmdNewAccount + 3, L"New To-Do", L"Create a new to-do"},
    {4, kCmdNewAccount + 4, L"New Event", L"Create a new event"},
    {0, 0, nullptr, nullptr},
};
