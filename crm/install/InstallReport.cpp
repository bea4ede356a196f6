#include "crm/install/InstallReport.h"

#include "quarn/base/TextConvert.h"
#include "quarn/log/LLog.h"
#include "quarn/ui/MessageBoxes.h"

#include <windows.h>

const wchar_t kInstallErrorCaption[] = L"Install Error";

namespace {

LInstallReporter g_realReporter;
LInstallReporter* g_reporter = &g_realReporter;
bool g_quiet = false;

} // namespace

void LInstallReporter::ShowError(const wchar_t* text, const wchar_t* caption,
                                 InstallBoxKind kind) {
    if (g_quiet)
        return;
    if (kind == InstallBoxKind::TaskModalBox)
        MessageBoxW(nullptr, text, caption, MB_TASKMODAL | MB_ICONERROR);
    else
        ShowErrorBox(nullptr, text, caption);
}

LInstallReporter& InstallReporter() {
    return *g_reporter;
}

void SetInstallReporter(LInstallReporter* reporter) {
    g_reporter = reporter ? reporter : &g_realReporter;
}

void SetInstallQuiet(bool quiet) {
    g_quiet = quiet;
}

bool IsInstallQuiet() {
    return g_quiet;
}

void ReportInstallError(const wchar_t* text, const wchar_t* caption, InstallBoxKind kind) {
    LogErrorPrintf(L"%s: %s", caption, text);
    InstallReporter().ShowError(text, caption, kind);
}

void ReportInstallFileError(const wchar_t* format, const wchar_t* path, const wchar_t* caption) {
    wchar_t text[1024];
    FormatStringW(text, 1024, format, path);
    ReportInstallError(text, caption, InstallBoxKind::ErrorBox);
}
