#pragma once
// What every mode of the executable attaches before wWinMain runs: the crash filter and its
// tables first, then the error e-mail of log errors, the mail-client defaults, the firewall and
// the routing clients.

// Answers true (for a static initialiser).
bool AttachProcessServices();
