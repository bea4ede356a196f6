#pragma once
// Walking the records of one table folder, in the order in which the file system lists them.
//
//     for (LRecordIterator it(folder); it.current.IsBound(); it.Next())
//         ... it.current.GetString(...) ...

#include "quarn/files/LFileFinder.h"
#include "quarn/store/LRecord.h"

class LRecordFileEnum {
public:
    LRecordFileEnum(const wchar_t* table, const wchar_t* folder);
    LRecordFileEnum(const LRecordFileEnum&) = delete;
    LRecordFileEnum& operator=(const LRecordFileEnum&) = delete;
    virtual ~LRecordFileEnum() = default;

    // Saves the record when dirty, then loads the next record file that can be read into it
    // (files that cannot be read and empty files are skipped). After the last one the record
    // is closed, which leaves it unbound. When the save fails the walk ends there: the record
    // keeps its id, fields and dirty flag but is unbound, and the answer is false.
    virtual bool Next(LRecord& record);

    const wchar_t* Table() const { return m_table; }
    const wchar_t* Folder() const { return m_folder; }

private:
    wchar_t m_table[kRecordIdSize];
    wchar_t m_folder[kRecordIdSize];
    LFileFinder m_finder;
    bool m_started = false;
};

class LRecordIterator {
public:
    // Starts on the first record of the folder ("*.dat").
    explicit LRecordIterator(const wchar_t* folder);
    LRecordIterator(const LRecordIterator&) = delete;
    LRecordIterator& operator=(const LRecordIterator&) = delete;
    // Closes the current record, which saves it when dirty.
    ~LRecordIterator();

    // Moves on; false when the current record could not be saved, which ends the walk (see
    // LRecordFileEnum::Next) and makes Failed() true.
    bool Next();
    bool Failed() const { return m_failed; }
    // Deletes the current record's file; when deleted moves on and answers true.
    bool DeleteCurrent(const wchar_t* folder);

    // Positioned on a record while this is bound.
    LRecord current;

private:
    LRecordFileEnum* m_enum;
    bool m_failed = false;
};
