#pragma once
// General registry helpers for string values. Failures are returned as registry error codes
// or false; none is shown to the user.

#include <windows.h>

class LStringList;

// Creates or opens the key with write access and writes REG_SZ with its terminator; the error
// of the create, else of the write, else of closing the key.
LONG WriteRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* name,
                         const wchar_t* text);
// A REG_SZ value of at most 259 characters into out (260); the default (cut to 259) when the
// key or value is missing, not text, or 260 characters or longer. True when the value was read.
bool ReadRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* name,
                        const wchar_t* defaultValue, wchar_t* out);
// The key can be opened for query.
bool RegistryKeyExists(HKEY root, const wchar_t* path);
// Deletes the value, or "_" + name (its protected twin) when the value does not exist.
LONG DeleteRegistryValue(HKEY root, const wchar_t* path, const wchar_t* name);
// Deletes a key with all its sub-keys; nothing for an empty or null sub-key.
LONG DeleteRegistryTree(const wchar_t* subKey, HKEY root);
// The names of the key's values in the registry's order (names over 259 characters are
// skipped); false when the key cannot be opened.
bool ListRegistryValueNames(HKEY root, const wchar_t* path, LStringList* names);
