#pragma once
// The one way the program hands an address or a file to the shell. Tests replace the opener
// with a recorder, because under Wine a URL starts a browser and an executable runs.

class LShellOpener {
public:
    virtual ~LShellOpener() = default;
    // Opens the target with the default verb and SW_SHOWNORMAL; true when the shell took it.
    virtual bool Open(const wchar_t* target) = 0;
};

// The opener in use (ShellExecute unless a test installed another); null restores it.
void SetShellOpener(LShellOpener* opener);
LShellOpener* GetShellOpener();

// Hands a path or an address the program itself built to the shell.
bool ShellOpenFile(const wchar_t* target);

// Web addresses that come from record data or settings (a hyperlink, a website field): only
// http and https are opened; a bare host name gets "http://". Anything else (a program, a UNC
// path, another scheme) is refused. Blanks around the text are ignored.
bool OpenWebAddress(const wchar_t* address);
// Writes the address OpenWebAddress would open into out (capacity in characters); false when
// it would refuse it.
bool NormalizeWebAddress(const wchar_t* address, wchar_t* out, unsigned capacity);

// Opens a document on a local drive (an attachment): refused for an empty, relative or UNC
// path, a path with a scheme, a missing file, a folder, or a file whose type runs code.
bool OpenLocalDocument(const wchar_t* path);
