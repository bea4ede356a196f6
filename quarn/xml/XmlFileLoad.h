#pragma once
// Loading an XML file into a document, refusing files too large for the memory at hand.

#include "quarn/base/LString.h"
#include "quarn/xml/LXmlNode.h"

// False with the reason in error ("File does not exist: %s", "Not enough memory available to
// load %s", "Cannot open xml file: %s"); the document then stays empty. UTF-16 files (with
// their byte-order mark) and UTF-8 files (with or without one) are read.
bool LoadXmlFileChecked(LString& error, LXmlNode& document, const wchar_t* path);
