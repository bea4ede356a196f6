#pragma once
// Whether a setup file carries a valid Authenticode signature of the maker. The publisher and
// the optional list of accepted certificate thumbprints are machine-wide settings (section
// "Components": "Publisher", "Thumbprints"), so only an administrator changes whom the program
// trusts; without a publisher setting the build's kSetupPublisher holds.

#include <windows.h>

#include "quarn/settings/Settings.h"

// The signer's name the build trusts.
constexpr wchar_t kSetupPublisher[] = L"Vantor Software";

struct LSetupSignerPolicy {
    // The signer certificate's simple display name must equal this (case ignored).
    wchar_t publisher[kSettingTextSize] = {};
    // SHA-1 thumbprints in hex separated by ',', ';' or blanks; empty accepts any thumbprint.
    wchar_t thumbprints[kSettingTextSize] = {};
};

// The machine-wide policy.
void ReadSetupSignerPolicy(LSetupSignerPolicy& policy);

enum class LSignerCheck {
    kTrusted,
    kUnsigned,        // no signature at all
    kBadSignature,    // a signature that does not verify (tampered, broken chain)
    kWrongPublisher,  // signed by someone else
    kUnknownThumbprint,
};

// What the log says about the answer.
const wchar_t* SignerCheckText(LSignerCheck check);

// Checks the open file (its path names it for the system's check). The caller keeps the file
// open without write sharing from the check until the setup has started, so it cannot be
// swapped in between.
LSignerCheck CheckSetupSigner(HANDLE file, const wchar_t* path, const LSetupSignerPolicy& policy);

// True when the hex thumbprint is one of the list's (case, blanks and separators ignored).
bool IsThumbprintListed(const wchar_t* list, const wchar_t* thumbprint);
