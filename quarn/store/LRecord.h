#pragma once
// The record store: a table is a folder inside a business folder, a record one file in it named
// by the record id (percent-encoded as UTF-8) with the extension ".dat". The file is one line of
// name=value pairs joined by '&'. The desktop and the service save the same files at the same
// time, so every save merges the fields changed in memory into the file's current contents
// while it holds the file exclusively.

#include "quarn/base/LString.h"

#include <cstddef>

class LRecord;

constexpr size_t kRecordIdSize = 260;
constexpr size_t kFieldNameSize = 64; // 63 characters and the terminator

struct LRecordNode {
    LRecordNode* next = nullptr;
    wchar_t name[kFieldNameSize] = {};
    LString value;
    // Set by a setter; a field made by a load or a merge is not modified.
    bool modified = false;
};

// The back end a record saves through.
class LRecordStore {
public:
    virtual ~LRecordStore() = default;
    virtual bool Save(LRecord& record) = 0;
};

// Saves into a table folder (a copy of its path is kept).
class LFolderRecordStore : public LRecordStore {
public:
    explicit LFolderRecordStore(const wchar_t* folder);
    bool Save(LRecord& record) override;
    const wchar_t* Folder() const { return m_folder; }

private:
    wchar_t m_folder[kRecordIdSize];
};

class LRecord {
public:
    LRecord() = default;
    LRecord(const LRecord&) = delete;
    LRecord& operator=(const LRecord&) = delete;
    // Saves when bound and dirty.
    ~LRecord();

    // The record file path in the folder for that id (260 characters); empty when it would not
    // fit, so that nothing is read or written under a cut name. Answers out.
    static wchar_t* MakeFilePath(wchar_t* out, const wchar_t* folder, const wchar_t* id);
    // Joins the business folder and the table name and creates that folder (a failure, for
    // example because it exists, is ignored). Answers out.
    static wchar_t* MakeTableFolder(wchar_t* out, const wchar_t* businessFolder,
                                    const wchar_t* table);
    static bool Exists(const wchar_t* folder, const wchar_t* id);
    // Deletes the record file, waiting up to 10,000 ms while it is in use; true when deleted.
    // A deleted number is free again for this process's next new record in that folder.
    static bool Delete(const wchar_t* folder, const wchar_t* id);
    // Reads the file into the record's field list (the dirty flag is not touched).
    static bool LoadFile(const wchar_t* folder, const wchar_t* id, LRecord& record);
    // Merges and writes the record; true on success. On failure nothing is lost: the fields
    // keep their modified marks for the next save. Only a record never read or saved creates
    // a missing file: when the file of a read or saved record has gone, nothing is written and
    // WasDeleted() answers true.
    static bool SaveFile(const wchar_t* folder, LRecord& record);

    // Saves when bound and dirty (the result is not looked at), then leaves the record empty
    // and unbound.
    void Close();
    // Reads the record and binds it to the folder; false (empty and unbound) when the file
    // cannot be read.
    bool Open(const wchar_t* id, const wchar_t* folder);
    bool OpenIfExists(const wchar_t* id, const wchar_t* folder);
    // Reads the record when its file exists and binds it in any case, so a missing record is
    // created by its first save.
    void OpenOrCreate(const wchar_t* id, const wchar_t* folder);
    // Binds without reading; the next save merges the fields set meanwhile into the file.
    void Attach(const wchar_t* id, const wchar_t* folder);
    // Binds with an empty id; the first save gives the record the lowest free number.
    void CreateNew(const wchar_t* folder);
    // Saves when dirty and bound; dirty is cleared only when the save succeeded. True when
    // there was nothing to save.
    bool Flush();
    // Gives the record a new id; the next save renames its file.
    void SetId(const wchar_t* id);
    // Forgets the unsaved changes (the record's file was deleted; saving would bring it back).
    void DropChanges() { m_dirty = false; }
    // The last save found the record's file gone: another process deleted the record.
    bool WasDeleted() const { return m_deleted; }

    // Case-sensitive field names. Setting a field to its current value changes nothing.
    void SetString(const wchar_t* name, const wchar_t* value);
    void SetInt(const wchar_t* name, int n);
    void SetBool(const wchar_t* name, bool flag);
    // "%f" (six decimals) with '.' whatever the process locale.
    void SetDouble(const wchar_t* name, double x);

    // The value, else the default, into out (260; at most 259 characters). Answers out.
    wchar_t* GetString(wchar_t* out, const wchar_t* name, const wchar_t* defaultValue) const;
    // The whole value ("" when absent).
    void GetLString(const wchar_t* name, LString& out) const;
    // An optional sign and the leading digits (0 when there are none); the default when the
    // field is absent. -1 (an event reminder that is off) reads as -1.
    int GetInt(const wchar_t* name, int defaultValue) const;
    bool GetBool(const wchar_t* name) const;
    // Read with '.' as the decimal point; 0.75 when absent or empty (the report margins rely
    // on it).
    double GetDouble(const wchar_t* name) const;
    // The first field of that name, or null.
    const LRecordNode* FindField(const wchar_t* name) const;

    const wchar_t* Id() const { return m_id; }
    const wchar_t* LoadedId() const { return m_loadedId; }
    bool IsDirty() const { return m_dirty; }
    bool IsBound() const { return m_store != nullptr; }
    LRecordStore* Store() const { return m_store; }
    const LRecordNode* Fields() const { return m_fields; }

    // Binds to a store (the record owns it) with an id; for the record file enumerator.
    void Bind(LRecordStore* store, const wchar_t* id, bool loaded);
    // Drops the binding without saving; the id, the fields and the dirty flag stay (for the
    // iterator that stops on a record it could not save).
    void Detach();
    void FreeFields();

private:
    LRecordNode* FindFieldToChange(const wchar_t* name);
    LRecordNode* AppendField(const wchar_t* name, const wchar_t* value, bool modified);
    void MergeFile(const char* text);
    void ClearModifiedMarks();

    LRecordStore* m_store = nullptr;
    wchar_t m_id[kRecordIdSize] = {};
    wchar_t m_loadedId[kRecordIdSize] = {};
    LRecordNode* m_fields = nullptr;
    bool m_dirty = false;
    bool m_deleted = false;
};
