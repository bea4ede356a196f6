#pragma once
// Runs Linux programs from a test under Wine (the PDF readers, ImageMagick), so files the
// Windows code writes are checked by real tools.

#include <string>

// The Linux path of a Windows path (Wine's Z: drive and the prefix's drives).
std::string UnixPath(const std::wstring& windowsPath);

// Runs a command line through /bin/sh, waiting for it; its standard output and error go to
// *output when given. Returns the exit code, or -1 when nothing could be started (not under
// Wine).
int RunUnixShell(const std::string& command, std::string* output = nullptr);

// Whether a Linux program is on the PATH.
bool HasUnixProgram(const char* name);

// Single quotes for the shell.
std::string ShellQuote(const std::string& text);

// "<sha256 in hex> <size in bytes>" of a file, for tests that pin a file's exact bytes.
std::string FileHashAndSize(const std::wstring& windowsPath);
