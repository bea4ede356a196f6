#pragma once
// The CSV columns of accounts, contacts and leads: the header line of an export and the record
// fields offered for matching on import, in the same order. Each column says how its value is
// written and read back.

#include <cstddef>

// How a column's value goes out and comes in.
enum class CsvValueKind {
    kPlain,          // as stored; read trimmed of blanks and cut to 259 characters
    kWhole,          // as stored and read as given, at any length (descriptions, addresses)
    kSalesperson,    // plain; a name read also joins the own company as its contact
    kNumber,         // "%d" (0 when absent); read from the leading digits after a sign
    kFlag,           // "1" or "0"; read as set only for exactly "1"
    kAccountLink,    // the linked account's name; read as the account of that name
    kContactLink,    // the linked contact's full name; read as the contact of that name
};

struct CsvColumn {
    const wchar_t* caption;
    const wchar_t* field;
    CsvValueKind kind;
};

// The three kinds, numbered as the record views number them.
enum class CsvKind { kAccounts = 0, kContacts = 1, kLeads = 2 };

struct CsvKindInfo {
    const CsvColumn* columns;
    size_t columnCount;
    const wchar_t* table;
    // The settings section of the stored matching.
    const wchar_t* matchingSection;
    // The title of the dialog's record field column.
    const wchar_t* fieldsTitle;
    // The export's balloon when no row is selected.
    const wchar_t* selectFirst;
    // The columns that make the row key: the name that must not be empty, and for people the
    // salutation and last name joined around it (-1 for accounts).
    int keyColumn;
    int salutationColumn;
    int lastNameColumn;
};

const CsvKindInfo& CsvKindOf(CsvKind kind);
// The view number (0 accounts, 1 contacts, 2 leads) as a kind; false for any other number.
bool CsvKindFromView(int view, CsvKind* kind);
