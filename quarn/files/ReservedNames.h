#pragma once
// Windows reserves the device names (CON, PRN, AUX, NUL, COM0-9, LPT0-9, CONIN$, CONOUT$,
// CLOCK$) in every folder and with any extension: a file of such a name opens the device.

#include <cstddef>

// The first n characters of a path component ("nul.txt", "COM1 .log") name a device: the
// part before the first dot, without trailing blanks, is a device name in any case.
bool IsReservedDeviceName(const wchar_t* component, size_t n);
