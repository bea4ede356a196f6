#include "quarn/store/LRecordIterator.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"

LRecordFileEnum::LRecordFileEnum(const wchar_t* table, const wchar_t* folder) {
    CopyStringW(table, m_table, kRecordIdSize);
    CopyStringW(folder, m_folder, kRecordIdSize);
}

bool LRecordFileEnum::Next(LRecord& record) {
    if (!record.Flush()) {
        // Moving on would free the changes and hand the dirty flag to the next record.
        m_finder.Close();
        m_started = true;
        record.Detach();
        return false;
    }
    bool more = m_started ? m_finder.IsOpen() : m_finder.First(m_folder, L"*.dat");
    m_started = true;
    while (more) {
        record.FreeFields();
        wchar_t baseName[kPathSize];
        GetFileBaseName(m_finder.Name(), baseName);
        // An empty file is a record whose creator ended before its first write.
        bool isRecord = !m_finder.IsFolder() && m_finder.Size() > 0;
        m_finder.Next();
        more = m_finder.IsOpen();
        if (!isRecord)
            continue;
        wchar_t id[kRecordIdSize];
        DecodeUrlText(id, baseName);
        if (LRecord::LoadFile(m_folder, id, record)) {
            record.Bind(record.IsBound() ? record.Store() : new LFolderRecordStore(m_folder), id,
                        true);
            return true;
        }
    }
    record.Close();
    return true;
}

LRecordIterator::LRecordIterator(const wchar_t* folder) : m_enum(new LRecordFileEnum(L"", folder)) {
    m_enum->Next(current);
}

LRecordIterator::~LRecordIterator() {
    delete m_enum;
    current.Close();
}

bool LRecordIterator::Next() {
    if (!m_enum->Next(current))
        m_failed = true;
    return !m_failed;
}

bool LRecordIterator::DeleteCurrent(const wchar_t* folder) {
    if (!LRecord::Delete(folder, current.Id()))
        return false;
    current.DropChanges();
    Next();
    return true;
}
