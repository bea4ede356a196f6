#pragma once
// Record ids by name for one table, read once and kept up to date as an import creates
// records, so that each row finds its record, account or contact without a folder scan. Where
// two records have the same name the first in folder listing order wins, as the look-ups of
// RecordLookups.h decide.

#include <string>
#include <unordered_map>
#include <utility>

class LRecord;

class CsvNameIndex {
public:
    // The name of a record as the index compares it (260 characters out).
    using NameOf = void (*)(const LRecord& record, wchar_t* out);

    CsvNameIndex(std::wstring folder, NameOf nameOf) : m_folder(std::move(folder)), m_nameOf(nameOf) {}

    // The id of the first record of that exact name; null when there is none.
    const std::wstring* Find(const wchar_t* name);
    // A record saved under that name; an earlier record of the same name keeps its place.
    void Add(const wchar_t* name, const wchar_t* id);
    // Records were made behind the index's back: the folder is read again at the next Find.
    void Invalidate() { m_loaded = false; }

    const wchar_t* Folder() const { return m_folder.c_str(); }

private:
    void Load();

    std::wstring m_folder;
    NameOf m_nameOf;
    std::unordered_map<std::wstring, std::wstring> m_ids;
    bool m_loaded = false;
};

// The names the indexes use.
void CsvAccountNameOf(const LRecord& account, wchar_t* out);
