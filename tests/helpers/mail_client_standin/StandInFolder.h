#pragma once
// The contacts folder the stand-in serves and what it records, shared by its objects. The
// test chooses the folder and the failure before any object is made.

#include "support/MailClientFixture.h"

#include <string>
#include <vector>

constexpr int kStandInFieldCount = 15;

struct StandInItem {
    bool isContact = true; // false: a distribution list
    std::wstring values[kStandInFieldCount];
};

// The contact item's property behind each record field.
extern const wchar_t* const kStandInPropertyNames[kStandInFieldCount];

struct StandInFolder {
    MailFailure failure = kMailNoFailure;
    std::vector<StandInItem> items;
    int applicationsCreated = 0;
    // The most objects alive when the class made an application.
    int mostAliveAtCreation = 0;
    std::vector<std::wstring> propertyReads;
};

// The folder of the fixture chosen last (the empty folder before any choice).
StandInFolder& CurrentFolder();
void SelectFolder(MailFixture fixture, MailFailure failure);
