#pragma once
// The TLS library as an install-on-demand component: found through its record, installed
// from the maker's component site when it is missing. The program's start attaches
// GetOpenSslComponentStore() to the TLS binding.

#include "quarn/net/ssl/LOpenSslBinding.h"

#include <windows.h>

#include <cstddef>

// One install at a time across threads and processes (the mutex "openssl"); a caller that
// waited finds what the first one installed without downloading again. On failure (not
// cancelled) the job's ShowError says how to install it by hand; the desktop also opens the
// component's page in the browser.
bool EnsureOpenSslComponent(LJobContext& job, wchar_t* folder, size_t capacity);

// The same under a progress dialog "Install-on-Demand" over the owner, with an error box on
// failure. False when cancelled or still missing.
bool EnsureOpenSslComponentWithDialog(wchar_t* folder, size_t capacity, HWND owner);

class LOpenSslComponentStore : public IOpenSslComponentSource {
public:
    bool FindOpenSslComponent(wchar_t* folder, size_t capacity) override;
    bool EnsureOpenSslComponent(LJobContext& job, wchar_t* folder, size_t capacity) override;
};
LOpenSslComponentStore& GetOpenSslComponentStore();
