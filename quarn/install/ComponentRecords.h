#pragma once
// Where installed components are: each component's own installer writes the value "Path" of
// "Software\Vantor Software\Components\<name>" (the current user's, else the machine's).

#include <cstddef>

// The recorded folder of the component; false when no record names an existing folder.
bool FindComponentFolder(const wchar_t* component, wchar_t* folder, size_t capacity);

// The TLS library's component, "openssl".
constexpr wchar_t kOpenSslComponent[] = L"openssl";
bool FindOpenSslComponent(wchar_t* folder, size_t capacity);
