#pragma once
// What every mode of the executable attaches before wWinMain runs: the crash filter and its
// tables first, then the error e-mail of log errors, the mail-client defaults, the firewall, the
// routing clients, the shell integration, the signer check of setup files, the TLS library's
// install-on-demand store and the companion programs' downloads.

// Answers true (for a static initialiser).
bool AttachProcessServices();
