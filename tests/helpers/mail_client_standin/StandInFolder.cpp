#include "StandInFolder.h"

// The mail client's own names, kept apart from the importer's table so that a wrong name there
// reads nothing here.
const wchar_t* const kStandInPropertyNames[kStandInFieldCount] = {
    L"FullName",
    L"BusinessAddressCity",
    L"BusinessAddressCountry",
    L"BusinessAddressPostalCode",
    L"BusinessAddressState",
    L"BusinessAddressStreet",
    L"BusinessTelephoneNumber",
    L"BusinessFaxNumber",
    L"Email1Address",
    L"WebPage",
    L"MailingAddressCity",
    L"MailingAddressCountry",
    L"MailingAddressPostalCode",
    L"MailingAddressState",
    L"MailingAddressStreet",
};

namespace {

// Every field of contact n holds a text naming the contact and the field.
StandInItem NumberedContact(int n) {
    StandInItem item;
    item.values[0] = L"Contact " + std::to_wstring(n);
    for (int field = 1; field < kStandInFieldCount; ++field)
        item.values[field] = L"c" + std::to_wstring(n) + L" " + kStandInPropertyNames[field];
    return item;
}

StandInItem Contact(std::initializer_list<std::pair<int, const wchar_t*>> fields) {
    StandInItem item;
    for (const auto& [field, value] : fields)
        item.values[field] = value;
    return item;
}

std::vector<StandInItem> FixtureItems(MailFixture fixture) {
    switch (fixture) {
    case kMailContactsAndList: {
        StandInItem list;
        list.isContact = false;
        return {NumberedContact(1), NumberedContact(2), NumberedContact(3), list,
                NumberedContact(4), NumberedContact(5)};
    }
    case kMailLongName: {
        StandInItem item;
        for (int i = 0; i < 300; ++i)
            item.values[0] += wchar_t(L'A' + i % 26);
        item.values[8] = L"long@example.com";
        return {item};
    }
    case kMailImportSet:
        return {Contact({{0, L"  Ada Lovelace  "},
                         {5, L"12 St James's Square"},
                         {2, L"United Kingdom"},
                         {6, L"+44 20 7946 0001"},
                         {8, L"ada@example.com"}}),
                Contact({{0, L"Grace Hopper"},
                         {1, L"Arlington"},
                         {2, L"USA"},
                         {3, L"22202"},
                         {4, L"VA"},
                         {5, L"1 Navy Way"},
                         {6, L"+1 703 555 0100"},
                         {7, L"+1 703 555 0101"},
                         {8, L"grace@example.com"},
                         {9, L"http://example.com/grace"},
                         {10, L"New York"},
                         {11, L"USA"},
                         {12, L"10001"},
                         {13, L"NY"},
                         {14, L"5 Main Street"}}),
                Contact({{0, L"Ada Lovelace"}, {8, L"ada.second@example.com"}}),
                Contact({{0, L"   "}, {8, L"nobody@example.com"}})};
    case kMailEmptyFolder:
    default:
        return {};
    }
}

} // namespace

StandInFolder& CurrentFolder() {
    static StandInFolder folder;
    return folder;
}

void SelectFolder(MailFixture fixture, MailFailure failure) {
    StandInFolder& folder = CurrentFolder();
    folder.failure = failure;
    folder.items = FixtureItems(fixture);
    folder.applicationsCreated = 0;
    folder.mostAliveAtCreation = 0;
    folder.propertyReads.clear();
}
