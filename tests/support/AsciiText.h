#pragma once
// Narrow and wide forms of the ASCII text tests hand between the two (host names, paths,
// captions in traces), one unit for one character: anything outside ASCII does not survive.

#include <string>

inline std::wstring Widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

inline std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}
