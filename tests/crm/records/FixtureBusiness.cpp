#include "FixtureBusiness.h"

#include "crm/records/RecordFields.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/store/LRecordIterator.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

void CopyTree(const std::wstring& from, const std::wstring& to) {
    CreateDirectoryW(to.c_str(), nullptr);
    LFileFinder finder;
    for (bool more = finder.First(from.c_str(), L"*"); more; more = finder.Next()) {
        if (finder.IsDotEntry())
            continue;
        std::wstring source = from + L"\\" + finder.Name();
        std::wstring target = to + L"\\" + finder.Name();
        if (finder.IsFolder())
            CopyTree(source, target);
        else
            CopyFileW(source.c_str(), target.c_str(), FALSE);
    }
}

} // namespace

FixtureBusiness::FixtureBusiness() {
    // The fixture lies beside this file, whose absolute path the compiler was given.
    std::string here = __FILE__;
    std::wstring fixture(here.begin(), here.begin() + here.find_last_of("\\/") + 1);
    fixture += L"fixture";
    CopyTree(fixture, m_folder.Path());
    m_options = std::make_unique<BusinessOptions>(m_folder.Path());
    // The attachment's full path depends on where the copy lies.
    LRecord note;
    EXPECT_TRUE(note.Open(L"1", Table(kNotesTable).c_str()));
    note.SetString(kNoteAttachment, Path(L"Notes\\1\\brochure.txt").c_str());
    EXPECT_TRUE(note.Flush());
}

bool FixtureBusiness::Exists(const wchar_t* table, const wchar_t* id) const {
    return LRecord::Exists(Table(table).c_str(), id);
}

std::wstring FixtureBusiness::Field(const wchar_t* table, const wchar_t* id,
                                    const wchar_t* name) const {
    LRecord record;
    if (!record.Open(id, Table(table).c_str()))
        return L"<missing>";
    LString value;
    record.GetLString(name, value);
    return value.Text();
}

int FixtureBusiness::Count(const wchar_t* table) const {
    int n = 0;
    for (LRecordIterator it(Table(table).c_str()); it.current.IsBound(); it.Next())
        ++n;
    return n;
}
