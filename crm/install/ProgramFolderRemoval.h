#pragma once
// Removing the program's folders at uninstall. The install folder comes from the installer's
// computation, never from a setting (every user may write the machine's settings): a folder is
// removed only when it is a folder below a local drive's root that holds "corvane.exe".

// "corvane.exe" of the folder into out (260 characters).
void InstalledExePath(const wchar_t* folder, wchar_t* out);
// True when the folder may be removed as a program folder (see above).
bool IsRemovableProgramFolder(const wchar_t* folder);
// The install folder's tree when removable (the folder alone when it is empty), then its parent
// ("Vantor Software") when empty; then the per-user program folder ("Vantor Software\Program
// Files\Corvane" in the application data) the same way, with its "Program Files" and "Vantor
// Software" parents when empty.
void RemoveProgramFolders(const wchar_t* installFolder);
