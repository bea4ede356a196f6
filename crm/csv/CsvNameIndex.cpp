#include "crm/csv/CsvNameIndex.h"

#include "crm/records/RecordFields.h"
#include "quarn/store/LRecordIterator.h"

void CsvAccountNameOf(const LRecord& account, wchar_t* out) {
    account.GetString(out, kAccountName, L"");
}

void CsvNameIndex::Load() {
    m_ids.clear();
    wchar_t name[kRecordIdSize];
    for (LRecordIterator it(m_folder.c_str()); it.current.IsBound(); it.Next()) {
        m_nameOf(it.current, name);
        m_ids.emplace(name, it.current.Id());
    }
    m_loaded = true;
}

const std::wstring* CsvNameIndex::Find(const wchar_t* name) {
    if (!m_loaded)
        Load();
    auto found = m_ids.find(name);
    return found == m_ids.end() ? nullptr : &found->second;
}

void CsvNameIndex::Add(const wchar_t* name, const wchar_t* id) {
    if (m_loaded)
        m_ids.emplace(name, id);
}
