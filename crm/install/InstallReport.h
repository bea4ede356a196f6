#pragma once
// How the installer tells the user what went wrong: every message goes to the log; outside a
// quiet install it also appears as a message box. A quiet install (LQUIET) shows no window at
// all, so its failures are found in the log and the exit code.

enum class InstallBoxKind {
    ErrorBox,     // ShowErrorBox: "Continue" with the error icon
    TaskModalBox, // MessageBoxW, MB_TASKMODAL | MB_ICONERROR
};

class LInstallReporter {
public:
    virtual ~LInstallReporter() = default;
    virtual void ShowError(const wchar_t* text, const wchar_t* caption, InstallBoxKind kind);
};

// The one in use: the attached one, else the box (or, quiet, nothing) of the real program.
LInstallReporter& InstallReporter();
// Attaches one (the caller keeps it alive); null goes back to the real one.
void SetInstallReporter(LInstallReporter* reporter);

// Quiet install: set by RunInstaller from LQUIET.
void SetInstallQuiet(bool quiet);
bool IsInstallQuiet();

// Logs "Install Error: <text>" and shows it as InstallReporter() does.
void ReportInstallError(const wchar_t* text, const wchar_t* caption, InstallBoxKind kind);
// The same with a "%s" in the text filled with the path.
void ReportInstallFileError(const wchar_t* format, const wchar_t* path, const wchar_t* caption);

extern const wchar_t kInstallErrorCaption[]; // "Install Error"
