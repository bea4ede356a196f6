#include "crm/records/RecordNameCache.h"

#include "quarn/store/LRecord.h"
#include "quarn/store/LRecordChanges.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/threads/LThread.h"

#include <cwctype>
#include <map>
#include <memory>

namespace {

std::unique_ptr<CachedRecordNames> ReadRecordNames(const wchar_t* folder, RecordNameOf nameOf,
                                                   const wchar_t* accountField) {
    auto table = std::make_unique<CachedRecordNames>();
    wchar_t name[kRecordIdSize], account[kRecordIdSize];
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        nameOf(it.current, name);
        account[0] = 0;
        if (accountField)
            it.current.GetString(account, accountField, L"");
        table->Add({it.current.Id(), name, account});
    }
    return table;
}

// One table read on a thread of its own; the owner waits for it before taking the names or
// going away (the read does not stop early: Stop waits for its end).
class BackgroundNamesRead : public LThread {
public:
    BackgroundNamesRead(const wchar_t* folder, RecordNameOf nameOf, const wchar_t* accountField)
        : LThread("NAMES"), m_changes(RecordChangeCount()), m_folder(folder), m_nameOf(nameOf),
          m_accountField(accountField ? accountField : L"") {}
    ~BackgroundNamesRead() override { Stop(); }

    // The names, when the read has the same naming and no change of this process began
    // since it started; else null.
    std::unique_ptr<CachedRecordNames> Take(RecordNameOf nameOf, const wchar_t* accountField) {
        Stop();
        bool sameNaming =
            nameOf == m_nameOf && m_accountField == (accountField ? accountField : L"");
        if (!sameNaming || RecordChangeCount() != m_changes)
            return nullptr;
        return std::move(m_table);
    }

protected:
    void Run() override {
        m_table = ReadRecordNames(m_folder.c_str(), m_nameOf,
                                  m_accountField.empty() ? nullptr : m_accountField.c_str());
    }

private:
    const unsigned long m_changes;
    const std::wstring m_folder;
    const RecordNameOf m_nameOf;
    const std::wstring m_accountField;
    std::unique_ptr<CachedRecordNames> m_table;
};

// The refresh of this thread: how deep the scopes are nested, the tables kept, the change
// count they were read at, and the reads still under way.
struct RefreshState {
    int depth = 0;
    unsigned long changes = 0;
    std::map<std::wstring, std::unique_ptr<CachedRecordNames>> tables;
    std::map<std::wstring, std::unique_ptr<BackgroundNamesRead>> reads;
};

// Made by the outermost scope and freed when it ends. Not a thread_local object: this
// toolchain frees a thread's thread_local storage before running the objects' destructors
// when the thread ends, so a destructor there reads freed memory.
thread_local RefreshState* t_refresh = nullptr;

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
    if (!t_refresh)
        t_refresh = new RefreshState;
    ++t_refresh->depth;
}

RecordNamesRefresh::~RecordNamesRefresh() {
    if (--t_refresh->depth == 0) {
        delete t_refresh;
        t_refresh = nullptr;
    }
}

const CachedRecordNames* FindCachedRecordNames(const wchar_t* folder, RecordNameOf nameOf,
                                               const wchar_t* accountField) {
    if (!t_refresh)
        return nullptr;
    RefreshState& refresh = *t_refresh;
    unsigned long changes = RecordChangeCount();
    if (changes != refresh.changes) {
        refresh.tables.clear();
        refresh.changes = changes;
    }
    const std::wstring key = FolderKey(folder);
    std::unique_ptr<CachedRecordNames>& table = refresh.tables[key];
    if (!table) {
        auto read = refresh.reads.find(key);
        if (read != refresh.reads.end()) {
            table = read->second->Take(nameOf, accountField);
            refresh.reads.erase(read);
        }
    }
    if (!table) {
        table = ReadRecordNames(folder, nameOf, accountField);
        // A walk that saved a record (a dirty one it met) changed nothing that it read.
        refresh.changes = RecordChangeCount();
    }
    return table.get();
}

void StartReadingRecordNames(const wchar_t* folder, RecordNameOf nameOf,
                             const wchar_t* accountField) {
    if (!t_refresh)
        return;
    RefreshState& refresh = *t_refresh;
    const std::wstring key = FolderKey(folder);
    if (refresh.tables.count(key) || refresh.reads.count(key))
        return;
    auto read = std::make_unique<BackgroundNamesRead>(folder, nameOf, accountField);
    if (read->Start()) // else the first look-up reads the table itself
        refresh.reads[key] = std::move(read);
}
