#pragma once
// A stored value as one list cell shows it. A list-view cell draws CR and LF as box glyphs, so
// each line break (CR LF, or a lone CR or LF) becomes one space; the stored value is unchanged.

#include <string>

std::wstring ListCellText(const wchar_t* value);
