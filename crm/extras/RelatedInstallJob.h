#pragma once
// Installs the chosen related programs (the rows of ChosenRelatedMask) through
// install-on-demand, one after the other.

#include <windows.h>

class LJobContext;

struct RelatedInstallOutcome {
    int installed = 0;
    bool cancelled = false;
};

// With an owner a failed download asks once whether to try again, and the first failure that
// stays opens the program's page (after saying so); quiet skips failed rows without a word.
// Each installed row gets its chosen flag. A cancel stops at once.
RelatedInstallOutcome InstallChosenRelatedPrograms(LJobContext& job, HWND owner, bool quiet);
