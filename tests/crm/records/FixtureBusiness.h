#pragma once
// A copy of the fixture business folder (tests/crm/records/fixture) in a private folder, with
// the business options opened on it. The fixture holds the own company "Vantor Test Co"
// (account 1, salesperson contact 1), the accounts Acme Ltd (2, primary contact 2) and Globex
// (3, older address fields), the contacts 2 "Ms. Ada Byron", 3 "Dr.  Who" and X9 "Xena", five
// leads, and notes, to-dos and events attached to them; note 1 carries an attachment.

#include "crm/business/BusinessOptions.h"
#include "quarn/store/LRecord.h"

#include "support/TestFolder.h"

#include <memory>
#include <string>

class FixtureBusiness {
public:
    FixtureBusiness();

    const BusinessOptions& Options() const { return *m_options; }
    std::wstring Table(const wchar_t* table) const { return m_folder.Join(table); }
    std::wstring Path(const wchar_t* relative) const { return m_folder.Join(relative); }
    bool Exists(const wchar_t* table, const wchar_t* id) const;
    // A field of a record ("<missing>" when the record is).
    std::wstring Field(const wchar_t* table, const wchar_t* id, const wchar_t* name) const;
    int Count(const wchar_t* table) const;

private:
    TestFolder m_folder;
    std::unique_ptr<BusinessOptions> m_options;
};
