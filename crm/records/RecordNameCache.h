#pragma once
// The names of a business's accounts, contacts and leads as the desktop's lists and combo
// boxes show them, kept for one refresh: start-up, a view switch, a list refill, loading or
// clearing a record. Without it a refresh read the same table once for its list, again for
// each combo box that names its records and once per row that names an owner.
//
// A RecordNamesRefresh lives for the refresh on the GUI thread; the outermost one drops what
// an earlier refresh kept, so each refresh reads each table once and sees what the web service
// changed since. Outside a refresh, and on every other thread, nothing is kept and a look-up
// reads the files. A save or delete of any record by this process drops what is kept, so a
// refresh never shows less than the desktop itself wrote.

#include <string>
#include <unordered_map>
#include <vector>

class LRecord;

struct CachedRecordName {
    std::wstring id;
    std::wstring name;
    // The contact's account (empty for other kinds).
    std::wstring accountId;
};

// One table's records in folder order.
class CachedRecordNames {
public:
    const std::vector<CachedRecordName>& Records() const { return m_records; }
    const CachedRecordName* FindById(const wchar_t* id) const;
    // The first record in folder order with exactly that name.
    const CachedRecordName* FindByName(const wchar_t* name) const;

    void Add(CachedRecordName record);

private:
    // Made on the first look-up: a list fill only walks the records.
    void Index() const;

    std::vector<CachedRecordName> m_records;
    mutable bool m_indexed = false;
    mutable std::unordered_map<std::wstring, size_t> m_byId;
    mutable std::unordered_map<std::wstring, size_t> m_byName;
};

class RecordNamesRefresh {
public:
    RecordNamesRefresh();
    ~RecordNamesRefresh();
    RecordNamesRefresh(const RecordNamesRefresh&) = delete;
    RecordNamesRefresh& operator=(const RecordNamesRefresh&) = delete;
};

// How a table's records are named: the name, and the field of the account a record belongs
// to (null for none).
using RecordNameOf = void (*)(const LRecord& record, wchar_t* out);

// The names of the table in that folder as kept for the running refresh, read now when not
// kept yet; null outside a refresh or on another thread than the refresh's.
const CachedRecordNames* FindCachedRecordNames(const wchar_t* folder, RecordNameOf nameOf,
                                               const wchar_t* accountField);

// Starts reading the table's names on a thread of its own while the caller goes on (the
// start reads the accounts while it makes the first view's windows). The running refresh of
// this thread takes them on its first look-up of that folder, waiting for the reader if it
// is not done; what this process saved or deleted since the read began makes it read
// afresh. Nothing happens outside a refresh or when the table is kept already; a read not
// taken ends with the outermost refresh.
void StartReadingRecordNames(const wchar_t* folder, RecordNameOf nameOf,
                             const wchar_t* accountField);
