#pragma once
// Small operating-system helpers shared by the desktop, the service and the installer.

#include <windows.h>

// Rights and platform.
bool IsUserAdministrator();
bool IsRunningAsAdmin();
bool IsWow64();
// "en-<region>" is a locale this system knows and has installed.
bool IsValidEnglishLocale(const wchar_t* region);
// Initialises COM (apartment threaded) for the calling thread. *mustUninitialize tells whether
// the caller owes CoUninitialize (not when COM was already set up in another mode).
bool InitComForThread(bool* mustUninitialize);

// Command line: the argument after the first argument equal to the switch (exact), "" when
// absent or last. out holds 260 characters.
void GetCommandLineOption(const wchar_t* option, wchar_t* out);
void GetCommandLineOptionFrom(int argc, wchar_t* const* argv, const wchar_t* option, wchar_t* out);
// The first argument is "-logon" (the start from the Run key).
bool IsLogonStart();

// Starts the command line in a new console and waits up to 20,000 ms until it is idle: 32 when
// it became idle, 0 when it did not or could not start.
int StartProcessAndWaitIdle(const wchar_t* commandLine, int showCommand);
bool CopyFileOverwrite(const wchar_t* from, const wchar_t* to);
// DWORD "EstimatedSize" of the program's Add/Remove Programs entry under that root.
LONG WriteUninstallEstimatedSize(HKEY root, DWORD sizeKb);

// Uninstall: deletes the data root with everything in it, then the "Vantor Software" folder
// above it when that is empty. True when the data root is gone.
bool RemoveCommonDataFolder();

// The parts of a security descriptor built for an access setting: the descriptor and a second
// block on the process heap, a security id from AllocateAndInitializeSid and an access list
// from SetEntriesInAcl.
struct LSecurityDescriptorParts {
    void* descriptor = nullptr;
    void* extra = nullptr;
    PSID sid = nullptr;
    PACL acl = nullptr;
};
void FreeSecurityDescriptorParts(LSecurityDescriptorParts* parts);

// The maker's knowledge-base page "kb/<number>.html" (BuildKnowledgeBaseUrl) in the default
// browser.
bool OpenKnowledgeBaseArticle(int number);

// Numbers and geometry: halves round away from zero.
double RoundDoubleHalfAwayFromZero(double x);
float RoundHalfAwayFromZero(float x);
// Left and top inclusive, right and bottom exclusive.
bool IsPointInRect(int x, int y, const RECT& rect);

// The do-nothing entries of class tables and callbacks.
void NoOp();
bool ReturnTrue();
