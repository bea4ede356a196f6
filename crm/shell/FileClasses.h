#pragma once
// File classes of the shell's registration ("Software\Classes" of the user and the machine):
// which class an extension belongs to and the few key and value tests the shell integration
// makes on it. Failures read as "missing"; nothing is reported.

#include <windows.h>

#include <string>

// The class of the extension (without its dot): the default value of ".ext" (the user's, then
// the machine's); else the user's choice in Explorer unless it is an "Applications\" entry or
// its class does not exist; else "<ext>file", which is written as the user's ".ext" default
// when create is set.
std::wstring FindExtensionClass(const wchar_t* extension, bool create);

// "Software\Classes\<class>" with an optional "\<tail>".
std::wstring ClassKeyPath(const std::wstring& fileClass, const wchar_t* tail = nullptr);

// The key's default value (any length); empty when the key or the value is missing.
std::wstring ReadDefaultValue(HKEY root, const std::wstring& path);
bool WriteDefaultValue(HKEY root, const std::wstring& path, const std::wstring& text);
// Sets the default value to the empty text when the key exists (a missing key stays missing).
void ClearDefaultValue(HKEY root, const std::wstring& path);
bool HasDefaultValue(HKEY root, const std::wstring& path);
// Under the user's or the machine's hive.
bool HasDefaultValueInEither(const std::wstring& path);
bool KeyExistsInEither(const std::wstring& path);
bool KeyExists(HKEY root, const std::wstring& path);
// The key exists and has at least one sub-key.
bool HasSubKeys(HKEY root, const std::wstring& path);
void DeleteKeyTree(HKEY root, const std::wstring& path);
