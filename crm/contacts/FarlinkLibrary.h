#pragma once
// farlink.dll, the contact import library, loaded on first use from the program's own folder
// by its full path (never through the search order, where a planted copy could come first) and
// kept loaded until the program ends.

#include "farlink/FarlinkRecord.h"

struct FarlinkExports {
    FarlinkCountFn count = nullptr;   // null when the library or the export is missing
    FarlinkImportFn import = nullptr; // null when the library or the export is missing
};

const FarlinkExports& LoadFarlinkLibrary();
