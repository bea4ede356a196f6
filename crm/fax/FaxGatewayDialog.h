#pragma once
// Faxes are e-mailed to an e-mail-to-fax gateway at "<fax number>@<gateway domain>". This
// dialog asks for that domain and keeps it as Fax\Gateway (without a leading at-sign) in the
// settings store that Settings\UserSpecific chooses.

#include <windows.h>

constexpr int kFaxSettingsTemplate = 40;
enum FaxSettingsControl {
    kFaxExplanationId = 102,
    kFaxGatewayEditId = 106,
    kFaxGatewayLabelId = 107,
    kFaxGatewaysLinkId = 108,
};

// True when the user confirmed a valid domain and it was stored.
bool ShowFaxGatewayDialog(HWND owner);

// The stored domain into out (260; empty when unset).
void ReadFaxGateway(wchar_t* out);
// What a typed domain is stored as: trimmed of blanks, without its first character when that
// is an at-sign (one only). False, out empty, when the rest is empty or has no dot.
bool NormalizeFaxGateway(const wchar_t* typed, wchar_t* out);
