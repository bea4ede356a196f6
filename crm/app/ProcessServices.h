#pragma once
// What every mode of the executable attaches before wWinMain runs: the crash filter and its
// tables first, then the error e-mail of log errors, the mail-client defaults, the signer
// check of setup files and the TLS library's install-on-demand store.

// Answers true (for a static initialiser).
bool AttachProcessServices();
