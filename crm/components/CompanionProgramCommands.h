#pragma once
// The command bar's "Suite" buttons 4201 to 4207: each installs one of the maker's companion
// programs on demand and starts it; 4204 installs and runs the companion server.

// Attaches the part to DesktopParts().
void AttachCompanionPrograms();
