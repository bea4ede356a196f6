#pragma once
// What the tests ask of the mail client's stand-in (mail_client_standin.dll, an in-process COM
// server of the mail client's application class): which contacts folder it serves, where it
// fails, and what it saw.

// The contacts folder served.
enum MailFixture {
    kMailEmptyFolder,
    // Three contacts, a distribution list, then two more contacts.
    kMailContactsAndList,
    // One contact whose full name has 300 characters and no business address.
    kMailLongName,
    // "  Ada Lovelace  " (blanks around the name) with a street and a country in her business
    // address, "Grace Hopper" with every field, "Ada Lovelace" again, then a contact whose
    // name is only blanks.
    kMailImportSet,
};

// Where the stand-in fails.
enum MailFailure {
    kMailNoFailure,
    kMailRefuseApplicationInterface, // the application answers no _Application interface
    kMailFailSecondCreate,           // the class creates one application object, then fails
    kMailFailNamespace,              // GetNamespace raises an error
    kMailNoDefaultFolder,            // GetDefaultFolder answers no object
    kMailFailDefaultFolder,          // GetDefaultFolder raises an error
    kMailNoItems,                    // the folder's Items answers no object
    kMailFailCount,                  // Count raises an error
    kMailHugeCount,                  // Count answers 2,147,483,647
    kMailFailGetFirst,               // GetFirst raises an error
    kMailFailProperty,               // the second item's fourth property raises an error
    kMailFailGetNext,                // the first GetNext raises an error
};

// The stand-in's exports, plain names (loaded with GetProcAddress).
// Chooses the folder and the failure, and starts the counts and the log afresh.
using SelectMailFixtureFn = void (*)(int fixture, int failure);
// Automation objects of the stand-in alive now.
using LiveMailObjectsFn = int (*)();
// Application objects the class made since the fixture was chosen.
using MailApplicationsCreatedFn = int (*)();
// The most stand-in objects alive at the moment the class made an application.
using MailObjectsAliveAtCreationFn = int (*)();
// The properties of contact items read since then, in order; null past the end.
using MailPropertyReadFn = const wchar_t* (*)(int index);
// The contact item's property behind a record field (0 to 14), in field order.
using MailContactPropertyNameFn = const wchar_t* (*)(int field);
// The value of a property of the fixture's item (empty for a distribution list).
using MailItemValueFn = const wchar_t* (*)(int item, int field);
