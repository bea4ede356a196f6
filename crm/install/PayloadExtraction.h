#pragma once
// Writes the program and the payload's files into their places, whole or not at all: the
// payload is checked first (length and byte sum), every target is checked for being writable,
// then each file is written under a temporary name beside its target, and only when all of
// them are written are they renamed over the targets. Any failure is reported (InstallReport.h)
// and leaves no temporary file behind.

class LJobContext;

// The running executable goes into the install folder as "corvane.exe" (not when it already
// runs from there); the table's rows with a size go into the install folder or the data root's
// sub-folder (DataRootFolder()). True when every file is in place.
bool ExtractPayload(const wchar_t* payloadPath, const wchar_t* installFolder, LJobContext& job);

extern const wchar_t kPayloadCorruptText[];
