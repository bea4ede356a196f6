#include "crm/records/RecordNameCache.h"

#include "quarn/store/LRecord.h"
#include "quarn/store/LRecordChanges.h"
#include "quarn/store/LRecordIterator.h"

#include <cwctype>
#include <map>
#include <memory>

namespace {

// The refresh of this thread: how deep the scopes are nested, the tables kept, and the
// change count they were read at.
struct RefreshState {
    int depth = 0;
    unsigned long changes = 0;
    std::map<std::wstring, std::unique_ptr<CachedRecordNames>> tables;
};

thread_local RefreshState t_refresh;

std::wstring FolderKey(const wchar_t* folder) {
    std::wstring key(folder);
    while (!key.empty() && (key.back() == L'\\' || key.back() == L'/'))
        key.pop_back();
    for (wchar_t& c : key)
        c = c == L'/' ? L'\\' : wchar_t(towlower(c));
    return key;
}

} // namespace

void CachedRecordNames::Index() const {
    if (m_indexed)
        return;
    m_indexed = true;
    for (size_t index = 0; index < m_records.size(); ++index) {
        m_byId.emplace(m_records[index].id, index);
        m_byName.emplace(m_records[index].name, index); // keeps the first of equal names
    }
}

const CachedRecordName* CachedRecordNames::FindById(const wchar_t* id) const {
    Index();
    auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : &m_records[found->second];
}

const CachedRecordName* CachedRecordNames::FindByName(const wchar_t* name) const {
    Index();
    auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : &m_records[found->second];
}

void CachedRecordNames::Add(CachedRecordName record) {
    m_records.push_back(std::move(record));
    m_indexed = false;
    m_byId.clear();
    m_byName.clear();
}

RecordNamesRefresh::RecordNamesRefresh() {
    if (t_refresh.depth++ == 0)
        t_refresh.tables.clear();
}

RecordNamesRefresh::~RecordNamesRefresh() {
    if (--t_refresh.depth == 0)
        t_refresh.tables.clear();
}

const CachedRecordNames* FindCachedRecordNames(const wchar_t* folder, RecordNameOf nameOf,
                                               const wchar_t* accountField) {
    if (t_refresh.depth == 0)
        return nullptr;
    unsigned long changes = RecordChangeCount();
    if (changes != t_refresh.changes) {
        t_refresh.tables.clear();
        t_refresh.changes = changes;
    }
    std::unique_ptr<CachedRecordNames>& table = t_refresh.tables[FolderKey(folder)];
    if (!table) {
        table = std::make_unique<CachedRecordNames>();
        wchar_t name[kRecordIdSize], account[kRecordIdSize];
        for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
            nameOf(it.current, name);
            account[0] = 0;
            if (accountField)
                it.current.GetString(account, accountField, L"");
            table->Add({it.current.Id(), name, account});
        }
        // A walk that saved a record (a dirty one it met) changed nothing that it read.
        t_refresh.changes = RecordChangeCount();
    }
    return table.get();
}
