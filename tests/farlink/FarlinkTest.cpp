// farlink.dll against the mail client's stand-in: counts, records, results of each failing
// step, objects released after every call, and the caller's COM apartment kept.

#include "farlink/FarlinkRecord.h"
#include "quarn/files/ProgramFolder.h"
#include "support/MailClientStandIn.h"

#include <objbase.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class FarlinkTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(standIn.IsReady());
        wchar_t path[MAX_PATH];
        ASSERT_TRUE(ProgramFolder(path, MAX_PATH));
        m_library = LoadLibraryW((std::wstring(path) + L"\\" + kFarlinkFileName).c_str());
        ASSERT_NE(m_library, nullptr);
        count = reinterpret_cast<FarlinkCountFn>(
            reinterpret_cast<void*>(GetProcAddress(m_library, kFarlinkCountExport)));
        import = reinterpret_cast<FarlinkImportFn>(
            reinterpret_cast<void*>(GetProcAddress(m_library, kFarlinkImportExport)));
        ASSERT_NE(count, nullptr);
        ASSERT_NE(import, nullptr);
    }
    void TearDown() override {
        if (m_library)
            FreeLibrary(m_library);
    }

    static std::vector<wchar_t> Buffer(int records) {
        return std::vector<wchar_t>(size_t(records) * kFarlinkRecordChars, 0);
    }
    static std::wstring Field(const std::vector<wchar_t>& buffer, int record, int field) {
        return &buffer[size_t(record) * kFarlinkRecordChars + size_t(field) * kFarlinkFieldSize];
    }
    static bool IsZeroFilled(const std::vector<wchar_t>& buffer, int record) {
        for (size_t i = 0; i < kFarlinkRecordChars; ++i)
            if (buffer[size_t(record) * kFarlinkRecordChars + i] != 0)
                return false;
        return true;
    }
    // The record holds the stand-in's item field for field.
    void ExpectRecordOfItem(const std::vector<wchar_t>& buffer, int record, int item) {
        for (int field = 0; field < kFarlinkFieldCount; ++field)
            EXPECT_EQ(Field(buffer, record, field), standIn.ItemValue(item, field))
                << "record " << record << " field " << field;
    }

    MailClientStandIn standIn; // loaded before farlink, gone after it
    FarlinkCountFn count = nullptr;
    FarlinkImportFn import = nullptr;

private:
    HMODULE m_library = nullptr;
};

TEST_F(FarlinkTest, ReadingStopsAtTheFirstItemThatIsNotAContact) {
    standIn.Select(kMailContactsAndList);
    ASSERT_EQ(count(), 6);
    EXPECT_EQ(standIn.LiveObjects(), 0);

    standIn.Select(kMailContactsAndList);
    std::vector<wchar_t> buffer = Buffer(6);
    EXPECT_EQ(import(buffer.data(), 6), kFarlinkImported);
    EXPECT_EQ(standIn.LiveObjects(), 0);
    for (int record = 0; record < 3; ++record)
        ExpectRecordOfItem(buffer, record, record);
    for (int record = 3; record < 6; ++record)
        EXPECT_TRUE(IsZeroFilled(buffer, record)) << record;

    // Every property of each contact, in field order, and nothing of the list or after it.
    std::vector<std::wstring> expected;
    std::vector<std::wstring> names = standIn.ContactPropertyNames();
    ASSERT_EQ(names.size(), size_t(kFarlinkFieldCount));
    for (int record = 0; record < 3; ++record)
        expected.insert(expected.end(), names.begin(), names.end());
    EXPECT_EQ(standIn.PropertyReads(), expected);
}

TEST_F(FarlinkTest, ReadingStopsWhenTheCallersRecordsAreFull) {
    standIn.Select(kMailContactsAndList);
    std::vector<wchar_t> buffer = Buffer(3);
    EXPECT_EQ(import(buffer.data(), 2), kFarlinkImported);
    ExpectRecordOfItem(buffer, 0, 0);
    ExpectRecordOfItem(buffer, 1, 1);
    EXPECT_TRUE(IsZeroFilled(buffer, 2));
    EXPECT_EQ(standIn.PropertyReads().size(), size_t(2 * kFarlinkFieldCount));
    EXPECT_EQ(standIn.LiveObjects(), 0);
}

TEST_F(FarlinkTest, ALongNameIsCutAfter259CharactersAndAMissingAddressStaysEmpty) {
    standIn.Select(kMailLongName);
    std::vector<wchar_t> buffer = Buffer(1);
    ASSERT_EQ(import(buffer.data(), 1), kFarlinkImported);
    std::wstring name = standIn.ItemValue(0, kFarlinkFullName);
    ASSERT_EQ(name.size(), 300u);
    EXPECT_EQ(Field(buffer, 0, kFarlinkFullName), name.substr(0, 259));
    EXPECT_EQ(buffer[259], 0);
    for (int field = kFarlinkBusinessCity; field <= kFarlinkBusinessStreet; ++field)
        EXPECT_EQ(Field(buffer, 0, field), L"") << field;
    EXPECT_EQ(Field(buffer, 0, kFarlinkEmail), L"long@example.com");
}

TEST_F(FarlinkTest, EachOutcomeHasItsResultAndReleasesEverything) {
    struct Case {
        const char* what;
        MailFixture fixture;
        MailFailure failure;
        bool mailClientMissing; // no ProgID registered
        int countResult;
        int importResult;
        int recordsFilled; // of 6
    } cases[] = {
        {"empty folder", kMailEmptyFolder, kMailNoFailure, false, 0, 1, 0},
        {"mail client not installed", kMailContactsAndList, kMailNoFailure, true, -5, -4, 0},
        {"no application interface", kMailContactsAndList, kMailRefuseApplicationInterface,
         false, -1, -1, 0},
        {"class cannot be created", kMailContactsAndList, kMailFailSecondCreate, false, -1, -1,
         0},
        {"namespace fails", kMailContactsAndList, kMailFailNamespace, false, -5, -4, 0},
        {"no default folder", kMailContactsAndList, kMailNoDefaultFolder, false, -2, -2, 0},
        {"default folder fails", kMailContactsAndList, kMailFailDefaultFolder, false, -5, -4, 0},
        {"no item collection", kMailContactsAndList, kMailNoItems, false, -3, -3, 0},
        {"count fails", kMailContactsAndList, kMailFailCount, false, -5, 1, 3},
        {"first item fails", kMailContactsAndList, kMailFailGetFirst, false, 6, -4, 0},
        {"a property fails", kMailContactsAndList, kMailFailProperty, false, 6, -4, 1},
        {"next item fails", kMailContactsAndList, kMailFailGetNext, false, 6, -4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mailClientMissing)
            standIn.RemoveProgId();
        standIn.Select(c.fixture, c.failure);
        EXPECT_EQ(count(), c.countResult);
        EXPECT_EQ(standIn.LiveObjects(), 0);

        standIn.Select(c.fixture, c.failure);
        std::vector<wchar_t> buffer = Buffer(6);
        EXPECT_EQ(import(buffer.data(), 6), c.importResult);
        EXPECT_EQ(standIn.LiveObjects(), 0);
        for (int record = 0; record < c.recordsFilled; ++record)
            ExpectRecordOfItem(buffer, record, record);
        EXPECT_EQ(IsZeroFilled(buffer, 0), c.recordsFilled == 0);
        EXPECT_TRUE(IsZeroFilled(buffer, 5));
        if (c.mailClientMissing)
            ASSERT_TRUE(standIn.RestoreProgId());
    }
}

TEST_F(FarlinkTest, TheFirstApplicationObjectIsGoneBeforeTheSecondIsMade) {
    standIn.Select(kMailContactsAndList);
    ASSERT_EQ(count(), 6);
    EXPECT_EQ(standIn.ApplicationsCreated(), 2);
    EXPECT_EQ(standIn.ObjectsAliveAtCreation(), 0);
}

TEST_F(FarlinkTest, TheCallersComApartmentIsKept) {
    struct Case {
        const char* what;
        bool callerInitialises;
        DWORD mode;
        HRESULT afterwards; // CoInitializeEx in the same mode after both calls
    } cases[] = {
        {"no apartment", false, COINIT_APARTMENTTHREADED, S_OK},
        {"single-threaded", true, COINIT_APARTMENTTHREADED, S_FALSE},
        {"multithreaded", true, COINIT_MULTITHREADED, S_FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standIn.Select(kMailContactsAndList);
        int counted = 0, imported = 0;
        HRESULT afterwards = E_FAIL;
        std::vector<wchar_t> buffer = Buffer(6);
        std::thread caller([&] {
            if (c.callerInitialises)
                CoInitializeEx(nullptr, c.mode);
            counted = count();
            imported = import(buffer.data(), 6);
            afterwards = CoInitializeEx(nullptr, c.mode);
            if (SUCCEEDED(afterwards))
                CoUninitialize();
            if (c.callerInitialises)
                CoUninitialize();
        });
        caller.join();
        EXPECT_EQ(counted, 6);
        EXPECT_EQ(imported, kFarlinkImported);
        EXPECT_EQ(afterwards, c.afterwards);
        ExpectRecordOfItem(buffer, 2, 2);
        EXPECT_EQ(standIn.LiveObjects(), 0);
    }
}

} // namespace
