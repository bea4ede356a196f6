#include "quarn/store/LRecordIterator.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"

LRecordFileEnum::LRecordFileEnum(const wchar_t* table, const wchar_t* folder) {
    CopyStringW(table, m_table, kRecordIdSize);
    CopyStringW(folder, m_folder, kRecordIdSize);
}

void LRecordFileEnum::Next(LRecord& record) {
    record.Flush();
    bool more = m_started ? m_finder.IsOpen() : m_finder.First(m_folder, L"*.dat");
    m_started = true;
    while (more) {
        record.Flush();
        record.FreeFields();
        wchar_t baseName[kPathSize];
        GetFileBaseName(m_finder.Name(), baseName);
        bool isFile = !m_finder.IsFolder();
        m_finder.Next();
        more = m_finder.IsOpen();
        if (!isFile)
            continue;
        wchar_t id[kRecordIdSize];
        DecodeUrlText(id, baseName);
        if (LRecord::LoadFile(m_folder, id, record)) {
            record.Bind(record.IsBound() ? record.Store() : new LFolderRecordStore(m_folder), id,
                        true);
            return;
        }
    }
    record.Close();
}

LRecordIterator::LRecordIterator(const wchar_t* folder) : m_enum(new LRecordFileEnum(L"", folder)) {
    m_enum->Next(current);
}

LRecordIterator::~LRecordIterator() {
    delete m_enum;
    current.Close();
}

void LRecordIterator::Next() {
    m_enum->Next(current);
}

bool LRecordIterator::DeleteCurrent(const wchar_t* folder) {
    if (!LRecord::Delete(folder, current.Id()))
        return false;
    current.DropChanges();
    Next();
    return true;
}
