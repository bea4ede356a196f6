#pragma once
// What a view loaded into each detail control, by control id. A save whose control still
// reads as loaded writes nothing, so that saving every field of a view that shows older
// values does not undo what another process (the web service) changed meanwhile.

#include <map>
#include <string>

class LoadedTexts {
public:
    void Remember(int controlId, const wchar_t* text) { m_texts[controlId] = text ? text : L""; }
    // A control never loaded counts as having loaded "".
    bool Matches(int controlId, const wchar_t* text) const {
        auto found = m_texts.find(controlId);
        return (found == m_texts.end() ? std::wstring() : found->second) == text;
    }
    void Clear() { m_texts.clear(); }

private:
    std::map<int, std::wstring> m_texts;
};
