#pragma once
// The process set-up of the desktop's window tests: COM and the common controls (lists, combo
// boxes with images) once for the process, as the desktop start does; then every test.

int RunDesktopTests(int argc, char** argv);
