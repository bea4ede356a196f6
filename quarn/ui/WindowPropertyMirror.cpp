#include "quarn/ui/WindowPropertyMirror.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::wstring, HANDLE>>;

thread_local std::unordered_map<HWND, Entries> t_mirror;

} // namespace

void SetMirroredProp(HWND window, const wchar_t* name, HANDLE value) {
    SetPropW(window, name, value);
    Entries& entries = t_mirror[window];
    for (auto& entry : entries) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    entries.emplace_back(name, value);
}

HANDLE GetMirroredProp(HWND window, const wchar_t* name) {
    auto found = t_mirror.find(window);
    if (found != t_mirror.end())
        for (const auto& entry : found->second)
            if (entry.first == name)
                return entry.second;
    return GetPropW(window, name);
}

HANDLE RemoveMirroredProp(HWND window, const wchar_t* name) {
    HANDLE value = RemovePropW(window, name);
    auto found = t_mirror.find(window);
    if (found == t_mirror.end())
        return value;
    Entries& entries = found->second;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (entry->first == name) {
            entries.erase(entry);
            break;
        }
    }
    if (entries.empty())
        t_mirror.erase(found);
    return value;
}
