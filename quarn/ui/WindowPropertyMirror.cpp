#include "quarn/ui/WindowPropertyMirror.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::wstring, HANDLE>>;

using Mirror = std::unordered_map<HWND, Entries>;

// Made by the first property set and freed when the last one goes. Not a thread_local
// object: this toolchain frees a thread's thread_local storage before running the objects'
// destructors when the thread ends, so a destructor there reads freed memory.
thread_local Mirror* t_mirror = nullptr;

} // namespace

void SetMirroredProp(HWND window, const wchar_t* name, HANDLE value) {
    SetPropW(window, name, value);
    if (!t_mirror)
        t_mirror = new Mirror;
    Entries& entries = (*t_mirror)[window];
    for (auto& entry : entries) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    entries.emplace_back(name, value);
}

HANDLE GetMirroredProp(HWND window, const wchar_t* name) {
    if (t_mirror) {
        auto found = t_mirror->find(window);
        if (found != t_mirror->end())
            for (const auto& entry : found->second)
                if (entry.first == name)
                    return entry.second;
    }
    return GetPropW(window, name);
}

HANDLE RemoveMirroredProp(HWND window, const wchar_t* name) {
    HANDLE value = RemovePropW(window, name);
    if (!t_mirror)
        return value;
    auto found = t_mirror->find(window);
    if (found == t_mirror->end())
        return value;
    Entries& entries = found->second;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (entry->first == name) {
            entries.erase(entry);
            break;
        }
    }
    if (entries.empty())
        t_mirror->erase(found);
    if (t_mirror->empty()) {
        delete t_mirror;
        t_mirror = nullptr;
    }
    return value;
}
