#pragma once
// Message boxes whose buttons carry task-specific captions: a task dialog where the common
// controls have one, else a classic message box with renamed and widened buttons. Both give
// the standard ids (IDOK, IDCANCEL, IDYES, IDNO).

#include <windows.h>
#include <commctrl.h>

// A button list ends with an entry whose caption is null.
struct LMessageBoxButton {
    int id;
    const wchar_t* caption;
};

int ShowCustomMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption,
                         const LMessageBoxButton* buttons, int count, PCWSTR taskIcon, UINT type,
                         int defaultId);
// IDYES, IDNO or IDCANCEL (Escape cancels).
int AskYesNoCancel(const wchar_t* first, HWND owner, const wchar_t* text, const wchar_t* caption,
                   const wchar_t* second);
// True for the first button; Escape does nothing.
bool AskYesNo(const wchar_t* first, HWND owner, const wchar_t* text, const wchar_t* caption,
              const wchar_t* second);
bool AskYesNoWarning(const wchar_t* first, HWND owner, const wchar_t* text, const wchar_t* caption,
                     const wchar_t* second);
bool AskOkCancel(const wchar_t* first, const wchar_t* second, HWND owner, const wchar_t* text,
                 const wchar_t* caption);
int ShowOneButtonBox(const wchar_t* buttonCaption, HWND owner, const wchar_t* text,
                     const wchar_t* caption, PCWSTR taskIcon, UINT type);
// "Continue" with the error icon.
int ShowErrorBox(HWND owner, const wchar_t* text, const wchar_t* caption);
// A plain task-modal MessageBox with the error icon.
int ShowErrorMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption);

// The classic box's buttons get the captions; when one does not fit, all get the width of the
// widest and are laid out in a row (the box widened when needed).
void RenameMessageBoxButtons(HWND box, const LMessageBoxButton* buttons, int count,
                             bool leaveRoomBelow);

// TaskDialogIndirect of comctl32 (loaded once), or null before Windows Vista or while hidden.
using LTaskDialogIndirectFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
LTaskDialogIndirectFn GetTaskDialogIndirect();
// Lets tests take the classic path on a system that has task dialogs.
void SetTaskDialogHidden(bool hidden);
// Frees the kept comctl32 handle (the main frame does when it is destroyed).
void FreeTaskDialogLibrary();
