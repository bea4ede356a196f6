#pragma once
// What farlink.dll and the program that loads it agree on: the two exports, their results and
// the contact record they fill.
//
// A record is 15 text fields of 260 UTF-16 code units, one after the other (7,800 bytes in
// all). Each field holds a NUL-terminated text of at most 259 characters; a value that is
// empty or absent leaves the field as the caller gave it (zero-filled).

#include <cstddef>

constexpr int kFarlinkFieldCount = 15;
constexpr size_t kFarlinkFieldSize = 260; // characters, the terminator included
constexpr size_t kFarlinkRecordChars = kFarlinkFieldCount * kFarlinkFieldSize;
constexpr size_t kFarlinkRecordBytes = kFarlinkRecordChars * sizeof(wchar_t);
static_assert(kFarlinkRecordBytes == 7800);

// The fields in record order.
enum FarlinkField {
    kFarlinkFullName = 0,
    kFarlinkBusinessCity = 1,
    kFarlinkBusinessCountry = 2,
    kFarlinkBusinessPostalCode = 3,
    kFarlinkBusinessState = 4,
    kFarlinkBusinessStreet = 5,
    kFarlinkBusinessPhone = 6,
    kFarlinkBusinessFax = 7,
    kFarlinkEmail = 8,
    kFarlinkWebPage = 9,
    kFarlinkMailingCity = 10,
    kFarlinkMailingCountry = 11,
    kFarlinkMailingPostalCode = 12,
    kFarlinkMailingState = 13,
    kFarlinkMailingStreet = 14,
};

// Results of both exports (a count of 0 or more is NumberOfOutlookContacts' success).
enum FarlinkResult {
    kFarlinkImported = 1,
    kFarlinkNoApplication = -1,   // the mail client's application object cannot be created
    kFarlinkNoContactsFolder = -2, // its "MAPI" namespace has no default contacts folder
    kFarlinkNoItems = -3,          // the folder gives no item collection
    kFarlinkImportFailed = -4,     // any other automation error while importing
    kFarlinkCountFailed = -5,      // any other automation error while counting
};

// int NumberOfOutlookContacts(): the number of items in the default contacts folder, or a
// negative result.
using FarlinkCountFn = int (*)();
// int __stdcall ImportFromOutlook(records, count): fills up to count records of the caller's
// zero-filled buffer; 1 when the folder was read, else a negative result.
using FarlinkImportFn = int(__stdcall*)(wchar_t* records, int count);

constexpr char kFarlinkCountExport[] = "NumberOfOutlookContacts";
constexpr char kFarlinkImportExport[] = "ImportFromOutlook";
constexpr wchar_t kFarlinkFileName[] = L"farlink.dll";
