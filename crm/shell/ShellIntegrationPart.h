#pragma once
// The shell integration as the installer and the uninstaller reach it, and the "-extfind"
// mode of the process entry.

// Attaches the shell integration to the install parts (GetInstallParts().shell).
void AttachShellIntegration();
// "-extfind <program> [file]" from the process's arguments.
void RunExtFindMode();
