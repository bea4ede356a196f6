#pragma once
// Which Windows the program runs on. Any thread may call these.

// The version GetVersionEx reports (the manifest lets it report 10.0 on Windows 10), or the
// one a test set.
void GetWindowsVersion(unsigned* major, unsigned* minor);
// Makes GetWindowsVersion report major.minor (Wine reports at most 10.0, so the tests of what
// newer systems do set one); SetWindowsVersionSeam(0, 0) reports the system's again.
void SetWindowsVersionSeam(unsigned major, unsigned minor);
bool IsWindowsVistaOrLater();
bool IsWindows7OrLater();
// Above 6.1.
bool IsWindows8OrLater();
bool IsWindowsXP();
// The system's own test (VerifyVersionInfo): major.minor with service pack 0.0 or newer.
bool IsWindowsVersionAtLeast(unsigned major, unsigned minor);
// comctl32 reports major version 6 or more (asked once).
bool UsesCommonControls6();
