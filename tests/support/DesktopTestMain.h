#pragma once
// The process set-up of the window tests: the common controls once for the process, as the
// program's start does; then every test.

#include <windows.h>

// Registers the common control classes (ICC_ flags) and runs every test.
int RunWindowTests(int argc, char** argv, DWORD controlClasses);
// The desktop's set-up: COM, and the lists and combo boxes with images.
int RunDesktopTests(int argc, char** argv);
