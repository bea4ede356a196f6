#include "quarn/store/LRecord.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/IntText.h"
#include "quarn/base/NumberText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/RecordFormat.h"
#include "quarn/store/RecordNumbers.h"

#include <cwchar>

namespace {

bool SameText(const wchar_t* a, const wchar_t* b) {
    return wcscmp(a, b) == 0;
}

// "%f" with '.' as the decimal point whatever the C runtime's locale.
void FormatCLocaleDouble(wchar_t* out, size_t capacity, double x) {
    FormatStringW(out, static_cast<int>(capacity), L"%f", x);
    for (wchar_t* p = out; *p; ++p)
        if ((*p < L'0' || *p > L'9') && *p != L'-') {
            *p = L'.';
            break;
        }
}

// Replaces the whole file with the bytes. A shorter line is padded with '&' to the old length
// and goes out in one write before the file is cut: a process killed between the two leaves
// the new line and empty pairs, which readers skip, never the new line over the old one's
// tail. On a failed write the previous contents go back as far as the disk allows.
bool RewriteFile(HANDLE file, LByteBuffer& bytes, const LByteBuffer& previous) {
    size_t length = bytes.Length();
    while (bytes.Length() < previous.Length())
        bytes.AppendByte('&');
    if (SetFilePosition(file, 0) && WriteFileBytes(file, bytes.Data(), bytes.Length()) &&
        SetFilePosition(file, int64_t(length)) && FileSystem().SetEnd(file))
        return true;
    if (SetFilePosition(file, 0) && WriteFileBytes(file, previous.Data(), previous.Length()))
        FileSystem().SetEnd(file);
    return false;
}

} // namespace

LFolderRecordStore::LFolderRecordStore(const wchar_t* folder) {
    CopyStringW(folder, m_folder, kRecordIdSize);
}

bool LFolderRecordStore::Save(LRecord& record) {
    return LRecord::SaveFile(m_folder, record);
}

LRecord::~LRecord() {
    Close();
}

wchar_t* LRecord::MakeFilePath(wchar_t* out, const wchar_t* folder, const wchar_t* id) {
    LByteBuffer encoded;
    encoded.StartAppend();
    encoded.AppendFormEncoded(id);
    encoded.Terminate();
    // A cut path would name another record's file (or one without ".dat"): no path at all
    // makes every open, save and delete of that id fail instead.
    size_t folderLength = wcslen(folder);
    bool separator = folderLength > 0 && folder[folderLength - 1] != L'\\' &&
                     folder[folderLength - 1] != L'/';
    if (folderLength + (separator ? 1 : 0) + encoded.Length() + 4 >= kPathSize) {
        out[0] = 0;
        return out;
    }
    wchar_t name[kPathSize];
    Utf8ToWide(kPathSize, name, encoded.Text());
    return JoinPath(out, folder, name, L".dat");
}

wchar_t* LRecord::MakeTableFolder(wchar_t* out, const wchar_t* businessFolder,
                                  const wchar_t* table) {
    JoinFolderName(out, businessFolder, table);
    MakeDirectory(out);
    return out;
}

bool LRecord::Exists(const wchar_t* folder, const wchar_t* id) {
    wchar_t path[kPathSize];
    return FileExists(MakeFilePath(path, folder, id));
}

bool LRecord::Delete(const wchar_t* folder, const wchar_t* id) {
    wchar_t path[kPathSize];
    if (!DeleteFileRetry(kRecordBudgetMs, MakeFilePath(path, folder, id)))
        return false;
    NoteRecordFileDeleted(folder, id);
    return true;
}

bool LRecord::LoadFile(const wchar_t* folder, const wchar_t* id, LRecord& record) {
    wchar_t path[kPathSize];
    LFileHandle file(OpenFileForReading(MakeFilePath(path, folder, id), kRecordBudgetMs));
    if (!file.IsOpen())
        return false;
    LByteBuffer text;
    bool read = ReadWholeFile(file.Get(), text);
    file.Close();
    if (!read)
        return false;
    class LoadSink : public LRecordPairSink {
    public:
        explicit LoadSink(LRecord& record) : m_record(record) {}
        void OnRecordPair(const wchar_t* name, const LString& value) override {
            m_record.AppendField(name, value.Text(), false);
        }

    private:
        LRecord& m_record;
    };
    record.FreeFields();
    LoadSink sink(record);
    ParseRecordText(text.Text(), sink);
    return true;
}

bool LRecord::SaveFile(const wchar_t* folder, LRecord& record) {
    wchar_t path[kPathSize];
    const wchar_t* target = record.m_id;
    if (record.m_loadedId[0] && !SameText(record.m_loadedId, record.m_id)) {
        wchar_t from[kPathSize];
        MakeFilePath(from, folder, record.m_loadedId);
        if (MoveFileRetry(from, MakeFilePath(path, folder, record.m_id)))
            CopyStringW(record.m_id, record.m_loadedId, kRecordIdSize);
        else
            target = record.m_loadedId; // saved under the old name; the rename is tried again
    }

    LFileHandle file;
    LByteBuffer previous;
    record.m_deleted = false;
    if (target[0]) {
        // Only a record never read or saved is created here; one whose file has gone was
        // deleted by another process and must not come back with every field.
        DWORD disposition = record.m_loadedId[0] ? OPEN_EXISTING : OPEN_ALWAYS;
        file.Reset(CreateFileRetry(MakeFilePath(path, folder, target), GENERIC_READ | GENERIC_WRITE,
                                   0, disposition, kRecordBudgetMs));
        if (!file.IsOpen()) {
            DWORD error = GetLastError();
            record.m_deleted = disposition == OPEN_EXISTING && path[0] &&
                               (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
            SetLastError(error);
            return false;
        }
        if (!ReadWholeFile(file.Get(), previous))
            return false;
        record.MergeFile(previous.Text());
        if (!record.m_loadedId[0])
            CopyStringW(target, record.m_loadedId, kRecordIdSize);
    } else {
        int number = 0;
        file.Reset(CreateNumberedRecordFile(folder, &number));
        if (!file.IsOpen())
            return false;
        FormatStringW(record.m_id, kRecordIdSize, L"%d", number);
        CopyStringW(record.m_id, record.m_loadedId, kRecordIdSize);
    }

    LByteBuffer bytes;
    SerializeRecordFields(record.m_fields, bytes);
    bool written = RewriteFile(file.Get(), bytes, previous);
    written = file.Close() && written;
    if (written)
        record.ClearModifiedMarks();
    return written;
}

void LRecord::MergeFile(const char* text) {
    class MergeSink : public LRecordPairSink {
    public:
        explicit MergeSink(LRecord& record) : m_record(record) {}
        void OnRecordPair(const wchar_t* name, const LString& value) override {
            LRecordNode* node = m_record.FindFieldToChange(name);
            if (!node)
                m_record.AppendField(name, value.Text(), false);
            else if (!node->modified)
                node->value.AssignString(value);
        }

    private:
        LRecord& m_record;
    };
    MergeSink sink(*this);
    ParseRecordText(text, sink);
}

void LRecord::ClearModifiedMarks() {
    for (LRecordNode* node = m_fields; node; node = node->next)
        node->modified = false;
}

void LRecord::FreeFields() {
    while (m_fields) {
        LRecordNode* next = m_fields->next;
        delete m_fields;
        m_fields = next;
    }
}

void LRecord::Bind(LRecordStore* store, const wchar_t* id, bool loaded) {
    if (m_store != store)
        delete m_store;
    m_store = store;
    m_deleted = false;
    CopyStringW(id, m_id, kRecordIdSize);
    CopyStringW(loaded ? id : L"", m_loadedId, kRecordIdSize);
}

void LRecord::Close() {
    if (m_store) {
        if (m_dirty)
            m_store->Save(*this);
        delete m_store;
        m_store = nullptr;
    }
    m_id[0] = 0;
    m_loadedId[0] = 0;
    FreeFields();
    m_dirty = false;
    m_deleted = false;
}

void LRecord::Detach() {
    delete m_store;
    m_store = nullptr;
}

bool LRecord::Open(const wchar_t* id, const wchar_t* folder) {
    Close();
    if (!LoadFile(folder, id, *this))
        return false;
    Bind(new LFolderRecordStore(folder), id, true);
    return true;
}

bool LRecord::OpenIfExists(const wchar_t* id, const wchar_t* folder) {
    return Exists(folder, id) && Open(id, folder);
}

void LRecord::OpenOrCreate(const wchar_t* id, const wchar_t* folder) {
    Close();
    bool loaded = LoadFile(folder, id, *this);
    Bind(new LFolderRecordStore(folder), id, loaded);
}

void LRecord::Attach(const wchar_t* id, const wchar_t* folder) {
    Close();
    if (id && id[0])
        Bind(new LFolderRecordStore(folder), id, false);
}

void LRecord::CreateNew(const wchar_t* folder) {
    Close();
    Bind(new LFolderRecordStore(folder), L"", false);
}

bool LRecord::Flush() {
    if (!m_dirty || !m_store)
        return true;
    if (!m_store->Save(*this))
        return false;
    m_dirty = false;
    return true;
}

void LRecord::SetId(const wchar_t* id) {
    if (SameText(id, m_id))
        return;
    CopyStringW(id, m_id, kRecordIdSize);
    m_dirty = true;
}

LRecordNode* LRecord::FindFieldToChange(const wchar_t* name) {
    for (LRecordNode* node = m_fields; node; node = node->next)
        if (SameText(node->name, name))
            return node;
    return nullptr;
}

const LRecordNode* LRecord::FindField(const wchar_t* name) const {
    return const_cast<LRecord*>(this)->FindFieldToChange(name);
}

LRecordNode* LRecord::AppendField(const wchar_t* name, const wchar_t* value, bool modified) {
    LRecordNode* node = new LRecordNode;
    CopyStringW(name, node->name, kFieldNameSize);
    node->value.Assign(value);
    node->modified = modified;
    LRecordNode** tail = &m_fields;
    while (*tail)
        tail = &(*tail)->next;
    *tail = node;
    return node;
}

void LRecord::SetString(const wchar_t* name, const wchar_t* value) {
    wchar_t cut[kFieldNameSize];
    CopyStringW(name, cut, kFieldNameSize);
    LRecordNode* node = FindFieldToChange(cut);
    if (!node) {
        AppendField(cut, value, true);
    } else {
        if (node->value == value)
            return;
        node->value.Assign(value);
        node->modified = true;
    }
    m_dirty = true;
}

void LRecord::SetInt(const wchar_t* name, int n) {
    wchar_t text[16];
    FormatStringW(text, 16, L"%d", n);
    SetString(name, text);
}

void LRecord::SetBool(const wchar_t* name, bool flag) {
    SetString(name, flag ? L"1" : L"0");
}

void LRecord::SetDouble(const wchar_t* name, double x) {
    wchar_t text[400];
    FormatCLocaleDouble(text, 400, x);
    SetString(name, text);
}

wchar_t* LRecord::GetString(wchar_t* out, const wchar_t* name, const wchar_t* defaultValue) const {
    const LRecordNode* node = FindField(name);
    CopyStringW(node ? node->value.Text() : defaultValue, out, kRecordIdSize);
    return out;
}

void LRecord::GetLString(const wchar_t* name, LString& out) const {
    const LRecordNode* node = FindField(name);
    out.Assign(node ? node->value.Text() : L"");
}

int LRecord::GetInt(const wchar_t* name, int defaultValue) const {
    const LRecordNode* node = FindField(name);
    return node ? ParseLeadingInt(node->value.Text()) : defaultValue;
}

bool LRecord::GetBool(const wchar_t* name) const {
    return GetInt(name, 0) != 0;
}

double LRecord::GetDouble(const wchar_t* name) const {
    const LRecordNode* node = FindField(name);
    if (!node || node->value.IsEmpty())
        return 0.75;
    return ParseCLocaleDouble(node->value.Text());
}
