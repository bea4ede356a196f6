#pragma once
// The folder of the running program's executable, where the libraries it ships lie beside it.

#include <cstddef>

// The executable's folder without a trailing backslash; false when the path does not fit the
// capacity (in characters, the terminator included) or has no folder.
bool ProgramFolder(wchar_t* folder, size_t capacity);
