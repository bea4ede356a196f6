#pragma once
// Shell links (".lnk" files): the one place that writes them, for the installer's shortcuts
// and the shell integration's Start-menu entries.

// Writes the link (replacing one of that name) to the target with its arguments, description
// and icon, then tells the shell about the new item. COM must be initialised on the thread.
// Null arguments, description or icon file leave those fields empty (no icon file: the
// target's own icon at the index).
bool CreateShellLink(const wchar_t* link, const wchar_t* target, const wchar_t* arguments,
                     const wchar_t* description, const wchar_t* iconFile, int iconIndex);
// The target path of an existing link; false when it cannot be read.
bool GetShellLinkTarget(const wchar_t* link, wchar_t* target, unsigned capacity);
