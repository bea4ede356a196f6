#include "quarn/base/LString.h"
#include "quarn/files/FileIO.h"
#include "quarn/store/LRecord.h"
#include "quarn/store/RecordFormat.h"

#include "support/ChildProcess.h"
#include "support/FaultyFileSystem.h"
#include "support/RecordSaverRounds.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::wstring RecordPath(const TestFolder& folder, const wchar_t* id) {
    wchar_t path[260];
    return LRecord::MakeFilePath(path, folder.Path(), id);
}

std::string RecordBytes(const TestFolder& folder, const wchar_t* id) {
    return ReadFileBytes(RecordPath(folder, id));
}

std::wstring Field(const LRecord& record, const wchar_t* name) {
    LString value;
    record.GetLString(name, value);
    return value.Text();
}

// Every pair of a record file's text in file order, duplicates kept.
std::vector<std::pair<std::wstring, std::wstring>> Pairs(const std::string& text) {
    struct Sink : LRecordPairSink {
        void OnRecordPair(const wchar_t* name, const LString& value) override {
            pairs.emplace_back(name, value.Text());
        }
        std::vector<std::pair<std::wstring, std::wstring>> pairs;
    } sink;
    ParseRecordText(text.c_str(), sink);
    return sink.pairs;
}

using Fields = std::vector<std::pair<std::wstring, std::wstring>>;

} // namespace

TEST(RecordStore, TheFirstRecordOfAnEmptyTableIsOneWithExactlyTheseBytes) {
    TestFolder folder;
    LRecord record;
    record.CreateNew(folder.Path());
    record.SetString(L"AccountName", L"Acme Ltd");
    record.SetString(L"AccountCity", L"Perth");
    ASSERT_TRUE(record.Flush());
    EXPECT_STREQ(record.Id(), L"1");
    EXPECT_STREQ(record.LoadedId(), L"1");
    EXPECT_FALSE(record.IsDirty());
    EXPECT_EQ(RecordBytes(folder, L"1"), "AccountName=Acme%20Ltd&AccountCity=Perth");
}

TEST(RecordStore, ANewRecordTakesTheLowestFreeNumber) {
    struct Case {
        std::vector<const wchar_t*> present;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {{}, L"1"},
        {{L"1", L"3"}, L"2"},
        {{L"1", L"2", L"3"}, L"4"},
        {{L"2", L"abc"}, L"1"},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        for (const wchar_t* id : c.present)
            WriteFileBytes(RecordPath(folder, id), "x=1");
        LRecord record;
        record.CreateNew(folder.Path());
        record.SetString(L"Name", L"n");
        ASSERT_TRUE(record.Flush());
        EXPECT_STREQ(record.Id(), c.expected);
    }
}

TEST(RecordStore, TwoObjectsOnOneRecordChangingDifferentFieldsBothKeepTheirChange) {
    TestFolder folder;
    WriteFileBytes(RecordPath(folder, L"7"), "A=old&B=old&C=kept");
    LRecord first;
    LRecord second;
    ASSERT_TRUE(first.Open(L"7", folder.Path()));
    ASSERT_TRUE(second.Open(L"7", folder.Path()));
    first.SetString(L"A", L"from first");
    second.SetString(L"B", L"from second");
    ASSERT_TRUE(first.Flush());
    ASSERT_TRUE(second.Flush());
    EXPECT_EQ(RecordBytes(folder, L"7"), "A=from%20first&B=from%20second&C=kept");
    // The first object learns the other change at its next save.
    first.SetString(L"C", L"changed");
    ASSERT_TRUE(first.Flush());
    EXPECT_EQ(Field(first, L"B"), L"from second");
    EXPECT_EQ(RecordBytes(folder, L"7"), "A=from%20first&B=from%20second&C=changed");
}

TEST(RecordStore, SettingAFieldToItsValueDoesNotRewriteTheFile) {
    TestFolder folder;
    WriteFileBytes(RecordPath(folder, L"1"), "Name=Acme&City=Perth");
    FaultyFileSystem files;
    {
        LRecord record;
        ASSERT_TRUE(record.Open(L"1", folder.Path()));
        record.SetString(L"Name", L"Acme");
        record.SetString(L"City", L"Perth");
        EXPECT_FALSE(record.IsDirty());
        EXPECT_TRUE(record.Flush());
        record.Close();
    }
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(RecordBytes(folder, L"1"), "Name=Acme&City=Perth");
}

TEST(RecordStore, AnUnknownPairSurvivesLoadAndSave) {
    TestFolder folder;
    WriteFileBytes(RecordPath(folder, L"3"), "Name=Acme&FutureField=x%20y&Empty");
    LRecord record;
    ASSERT_TRUE(record.Open(L"3", folder.Path()));
    record.SetString(L"Name", L"Acme Ltd");
    ASSERT_TRUE(record.Flush());
    EXPECT_EQ(RecordBytes(folder, L"3"), "Name=Acme%20Ltd&FutureField=x%20y&Empty=");
}

TEST(RecordStore, AnAttachedRecordKeepsTheFieldsOnlyTheFileHas) {
    TestFolder folder;
    WriteFileBytes(RecordPath(folder, L"5"), "Name=Acme&Phone=123");
    LRecord record;
    record.Attach(L"5", folder.Path());
    EXPECT_EQ(record.Fields(), nullptr);
    record.SetString(L"Phone", L"456");
    ASSERT_TRUE(record.Flush());
    EXPECT_EQ(RecordBytes(folder, L"5"), "Phone=456&Name=Acme");
    EXPECT_EQ(Field(record, L"Name"), L"Acme");
}

TEST(RecordStore, SpecialCharactersNonAsciiAndAnEmojiSurviveSaveAndLoad) {
    const wchar_t* values[] = {
        L"a&b",
        L"x=y",
        L"100%",
        L"1+1",
        L"two words",
        L"Caf\u00e9 M\u00fcller \u4e2d\u6587",
        L"\U0001F600 smile",
        L"&=%+ \u00e9\U0001F680",
        L"",
    };
    TestFolder folder;
    LRecord record;
    record.CreateNew(folder.Path());
    int i = 0;
    for (const wchar_t* value : values)
        record.SetString((L"F" + std::to_wstring(i++)).c_str(), value);
    record.SetString(L"N\u00e4me & =", L"named");
    ASSERT_TRUE(record.Flush());

    LRecord loaded;
    ASSERT_TRUE(loaded.Open(record.Id(), folder.Path()));
    i = 0;
    for (const wchar_t* value : values)
        EXPECT_EQ(Field(loaded, (L"F" + std::to_wstring(i++)).c_str()), value);
    EXPECT_EQ(Field(loaded, L"N\u00e4me & ="), L"named");
    // The file has no byte-order mark and no line break.
    std::string bytes = RecordBytes(folder, record.Id());
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    EXPECT_EQ(bytes.rfind("F0=a%26b&", 0), 0u);
}

TEST(RecordStore, APlusWrittenByAnotherToolReadsAsASpace) {
    TestFolder folder;
    WriteFileBytes(RecordPath(folder, L"1"), "City=New+York");
    LRecord record;
    ASSERT_TRUE(record.Open(L"1", folder.Path()));
    EXPECT_EQ(Field(record, L"City"), L"New York");
}

TEST(RecordStore, AFileHeldByAnotherProcessLongerThanTheBudgetFailsTheSaveAndALaterFlushSavesIt) {
    TestFolder folder;
    WriteFileBytes(RecordPath(folder, L"1"), "Name=Acme");
    LRecord record;
    ASSERT_TRUE(record.Open(L"1", folder.Path()));
    record.SetString(L"City", L"Perth");

    ChildProcess holder;
    std::wstring path = RecordPath(folder, L"1");
    ASSERT_TRUE(holder.Start(L"hold_file", L"\"" + path + L"\" 6500"));
    ASSERT_TRUE(WaitUntilFileLocked(path));
    DWORD start = GetTickCount();
    EXPECT_FALSE(record.Flush());
    EXPECT_GE(GetTickCount() - start, 4900u);
    EXPECT_TRUE(record.IsDirty());
    EXPECT_EQ(holder.Wait(10000), 0);

    EXPECT_TRUE(record.Flush());
    EXPECT_FALSE(record.IsDirty());
    EXPECT_EQ(RecordBytes(folder, L"1"), "Name=Acme&City=Perth");
}

TEST(RecordStore, AFailedWriteKeepsTheFileAndTheChangeForTheNextFlush) {
    TestFolder folder;
    WriteFileBytes(RecordPath(folder, L"1"), "Name=Acme&City=Perth");
    LRecord record;
    ASSERT_TRUE(record.Open(L"1", folder.Path()));
    record.SetString(L"City", L"Sydney");
    {
        FaultyFileSystem files;
        files.failWriteNumber = 1;
        EXPECT_FALSE(record.Flush());
    }
    EXPECT_TRUE(record.IsDirty());
    EXPECT_EQ(RecordBytes(folder, L"1"), "Name=Acme&City=Perth");
    // Another process changes the name meanwhile; the retry merges both.
    WriteFileBytes(RecordPath(folder, L"1"), "Name=Acme%20Ltd&City=Perth");
    EXPECT_TRUE(record.Flush());
    EXPECT_EQ(RecordBytes(folder, L"1"), "Name=Acme%20Ltd&City=Sydney");
}

TEST(RecordStore, AFailedNumberedCreationLeavesTheRecordNewAndDirty) {
    TestFolder folder;
    FaultyFileSystem files;
    files.FailOpens(RecordPath(folder, L"1"), ERROR_ACCESS_DENIED);
    LRecord record;
    record.CreateNew(folder.Path());
    record.SetString(L"Name", L"n");
    EXPECT_FALSE(record.Flush());
    EXPECT_STREQ(record.Id(), L"");
    EXPECT_TRUE(record.IsDirty());
}

TEST(RecordStore, RenameMovesTheFileAndAFailedRenameKeepsTheOldName) {
    TestFolder folder;
    WriteFileBytes(RecordPath(folder, L"old"), "Name=Acme");
    LRecord record;
    ASSERT_TRUE(record.Open(L"old", folder.Path()));
    record.SetId(L"new name");
    record.SetString(L"City", L"Perth");
    {
        FaultyFileSystem files;
        // The target is in use: the move waits out its budget and the save goes to the old file.
        files.Hold(RecordPath(folder, L"new name"));
        EXPECT_TRUE(record.Flush());
        EXPECT_EQ(files.sleeps.front(), 24u);
    }
    EXPECT_EQ(RecordBytes(folder, L"old"), "Name=Acme&City=Perth");
    EXPECT_STREQ(record.LoadedId(), L"old");
    EXPECT_STREQ(record.Id(), L"new name");

    record.SetString(L"City", L"Sydney");
    EXPECT_TRUE(record.Flush());
    EXPECT_STREQ(record.LoadedId(), L"new name");
    EXPECT_FALSE(LRecord::Exists(folder.Path(), L"old"));
    EXPECT_EQ(ReadFileBytes(folder.Join(L"new%20name.dat")), "Name=Acme&City=Sydney");
}

TEST(RecordStore, OpenVariantsBindAsTheySay) {
    TestFolder folder;
    LRecord record;
    EXPECT_FALSE(record.Open(L"9", folder.Path()));
    EXPECT_FALSE(record.IsBound());
    EXPECT_FALSE(record.OpenIfExists(L"9", folder.Path()));

    record.OpenOrCreate(L"9", folder.Path());
    EXPECT_TRUE(record.IsBound());
    EXPECT_STREQ(record.LoadedId(), L"");
    record.SetString(L"Name", L"created");
    record.Close();
    EXPECT_FALSE(record.IsBound());
    EXPECT_EQ(RecordBytes(folder, L"9"), "Name=created");

    EXPECT_TRUE(record.OpenIfExists(L"9", folder.Path()));
    EXPECT_STREQ(record.LoadedId(), L"9");
    record.Attach(L"", folder.Path());
    EXPECT_FALSE(record.IsBound());
}

TEST(RecordStore, DestroyingADirtyRecordSavesIt) {
    TestFolder folder;
    {
        LRecord record;
        record.OpenOrCreate(L"x", folder.Path());
        record.SetBool(L"Flag", true);
    }
    EXPECT_EQ(RecordBytes(folder, L"x"), "Flag=1");
    EXPECT_TRUE(LRecord::Delete(folder.Path(), L"x"));
    EXPECT_FALSE(LRecord::Exists(folder.Path(), L"x"));
}

TEST(RecordFields, TypedReadsAndWrites) {
    LRecord record;
    record.SetInt(L"Reminder", -1);
    record.SetString(L"Digits", L"42abc");
    record.SetString(L"NoDigits", L"abc");
    record.SetBool(L"Flag", true);
    record.SetString(L"Empty", L"");
    EXPECT_EQ(record.GetInt(L"Reminder", 5), -1);
    EXPECT_EQ(record.GetInt(L"Digits", 5), 42);
    EXPECT_EQ(record.GetInt(L"NoDigits", 5), 0);
    EXPECT_EQ(record.GetInt(L"Missing", 5), 5);
    EXPECT_TRUE(record.GetBool(L"Flag"));
    EXPECT_FALSE(record.GetBool(L"NoDigits"));
    EXPECT_DOUBLE_EQ(record.GetDouble(L"Missing"), 0.75);
    EXPECT_DOUBLE_EQ(record.GetDouble(L"Empty"), 0.75);

    wchar_t out[260];
    EXPECT_STREQ(record.GetString(out, L"Missing", L"default"), L"default");
    record.SetString(L"Long", std::wstring(300, L'y').c_str());
    EXPECT_EQ(std::wstring(record.GetString(out, L"Long", L"")), std::wstring(259, L'y'));
    EXPECT_EQ(Field(record, L"Long").size(), 300u);

    record.SetString(std::wstring(70, L'n').c_str(), L"v");
    EXPECT_EQ(Field(record, std::wstring(63, L'n').c_str()), L"v");
}

TEST(RecordFields, DoublesUseAPointWhateverTheLocale) {
    setlocale(LC_NUMERIC, "French_France.1252");
    LRecord record;
    record.SetDouble(L"Margin", 1.5);
    EXPECT_EQ(Field(record, L"Margin"), L"1.500000");
    EXPECT_DOUBLE_EQ(record.GetDouble(L"Margin"), 1.5);
    record.SetDouble(L"Negative", -0.25);
    EXPECT_EQ(Field(record, L"Negative"), L"-0.250000");
    setlocale(LC_NUMERIC, "C");
}

TEST(RecordStore, TwoProcessesSavingDifferentFieldsOfOneRecordLoseNoChange) {
    TestFolder folder;
    const int rounds = 300;
    ChildProcess first;
    ChildProcess second;
    std::wstring common = L"\"" + std::wstring(folder.Path()) + L"\" shared ";
    ASSERT_TRUE(first.Start(L"record_writer", common + L"A " + std::to_wstring(rounds)));
    ASSERT_TRUE(second.Start(L"record_writer", common + L"B " + std::to_wstring(rounds)));
    EXPECT_EQ(first.Wait(120000), 0);
    EXPECT_EQ(second.Wait(120000), 0);

    LRecord record;
    ASSERT_TRUE(record.Open(L"shared", folder.Path()));
    for (int i = 1; i <= rounds; ++i) {
        EXPECT_EQ(Field(record, (L"A" + std::to_wstring(i)).c_str()), std::to_wstring(i));
        EXPECT_EQ(Field(record, (L"B" + std::to_wstring(i)).c_str()), std::to_wstring(i));
    }
    EXPECT_EQ(Field(record, L"ALast"), std::to_wstring(rounds));
    EXPECT_EQ(Field(record, L"BLast"), std::to_wstring(rounds));
}

// What a reader finds when the writer dies after its write and before the file is cut: the
// new record whole, each field once, whether the save shrinks or grows the file.
TEST(RecordStore, AWriterEndingBeforeTheCutLeavesTheNewRecordWhole) {
    struct Case {
        const char* before;
        const wchar_t* name;
        const wchar_t* value;
        Fields after;
    };
    const Case cases[] = {
        {"Name=Acme&Notes=a%20long%20text%20that%20gets%20shorter&City=Perth", L"Notes", L"short",
         {{L"Name", L"Acme"}, {L"Notes", L"short"}, {L"City", L"Perth"}}},
        {"Name=Acme&City=Perth", L"Name", L"Acme Trading Company of Western Australia",
         {{L"Name", L"Acme Trading Company of Western Australia"}, {L"City", L"Perth"}}},
        {"Name=Acme%20Ltd&City=Perth", L"Name", L"", {{L"Name", L""}, {L"City", L"Perth"}}},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        WriteFileBytes(RecordPath(folder, L"1"), c.before);
        LRecord record;
        ASSERT_TRUE(record.Open(L"1", folder.Path()));
        record.SetString(c.name, c.value);
        FaultyFileSystem files;
        ASSERT_TRUE(record.Flush());
        ASSERT_EQ(files.contentsBeforeCut.size(), 1u);
        EXPECT_EQ(Pairs(files.contentsBeforeCut[0]), c.after) << c.before;
        EXPECT_EQ(Pairs(RecordBytes(folder, L"1")), c.after) << c.before;
    }
}

// The writer is killed at random moments while it saves, growing and shrinking a field: from
// outside at a random time, or by itself between the write and the cut of a random save. After
// each kill the record holds every field it flushed, each once, and nothing else.
TEST(RecordStore, AWriterKilledWhileSavingNeverLeavesATornRecord) {
    TestFolder folder;
    std::wstring log = folder.Join(L"rounds.log");
    unsigned seed = GetTickCount();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(30, 400);
    std::uniform_int_distribution<int> save(1, 40);
    int lastRound = 0;
    for (int kill = 0; kill < 20; ++kill) {
        WriteFileBytes(log, "");
        ChildProcess writer;
        bool atTheCut = kill % 2 == 0;
        std::wstring arguments =
            L"\"" + std::wstring(folder.Path()) + L"\" crash \"" + log + L"\"";
        if (atTheCut)
            arguments += L" " + std::to_wstring(save(random));
        ASSERT_TRUE(writer.Start(L"record_saver", arguments));
        if (atTheCut) {
            ASSERT_EQ(writer.Wait(30000), 137);
        } else {
            Sleep(DWORD(moment(random)));
            ASSERT_TRUE(writer.Kill()) << "the writer ended by itself";
        }

        std::istringstream logged(ReadFileBytes(log));
        for (int r = 0; logged >> r;)
            lastRound = r;
        std::string bytes = RecordBytes(folder, L"crash");
        Fields pairs = Pairs(bytes == "<missing>" ? "" : bytes);
        std::map<std::wstring, std::wstring> fields(pairs.begin(), pairs.end());
        std::string context = "seed " + std::to_string(seed) + ", kill " + std::to_string(kill);
        ASSERT_EQ(fields.size(), pairs.size()) << "a field twice, " << context;
        int round = fields.count(L"Round") ? _wtoi(fields[L"Round"].c_str()) : 0;
        // The save after the last logged round may have landed before the kill.
        ASSERT_TRUE(round == lastRound || round == lastRound + 1) << round << ", " << context;
        std::map<std::wstring, std::wstring> expected;
        if (round > 0) {
            expected[L"Round"] = std::to_wstring(round);
            expected[L"Pad"] = std::wstring(RecordSaverPadLength(round), L'x');
        }
        for (int r = round; r > 0 && r > round - kRecordSaverSlots; --r)
            expected[L"S" + std::to_wstring(r % kRecordSaverSlots)] = std::to_wstring(r);
        ASSERT_EQ(fields, expected) << context;
        lastRound = round;
    }
}

TEST(RecordStore, IdsWhosePathWouldBeCutAreRefusedAndShareNoFile) {
    TestFolder folder;
    // The longest id whose path fits: folder, backslash, id and ".dat" in 259 characters.
    size_t fits = 259 - wcslen(folder.Path()) - 1 - 4;
    std::wstring longest(fits, L'a');
    std::wstring first = std::wstring(251, L'b') + L"1";
    std::wstring second = std::wstring(251, L'b') + L"2";
    struct Case {
        std::wstring id;
        bool saved;
    };
    const Case cases[] = {{longest, true}, {first, false}, {second, false}};
    for (const Case& c : cases) {
        LRecord record;
        record.OpenOrCreate(c.id.c_str(), folder.Path());
        record.SetString(L"Value", c.id.c_str());
        EXPECT_EQ(record.Flush(), c.saved) << c.id.size();
        EXPECT_EQ(LRecord::Exists(folder.Path(), c.id.c_str()), c.saved) << c.id.size();
        record.DropChanges();
    }
    LRecord reread;
    ASSERT_TRUE(reread.Open(longest.c_str(), folder.Path()));
    EXPECT_EQ(Field(reread, L"Value"), longest);
    EXPECT_FALSE(reread.Open(first.c_str(), folder.Path()));
    EXPECT_FALSE(reread.Open(second.c_str(), folder.Path()));
}

// A panel keeps a record open while the web deletes it: its next save must not bring the
// record back; only a record being created writes a missing file.
TEST(RecordStore, ASaveAfterAnotherProcessDeletedTheRecordWritesNothing) {
    TestFolder folder;
    WriteFileBytes(RecordPath(folder, L"4"), "Name=Acme&City=Perth");
    LRecord record;
    ASSERT_TRUE(record.Open(L"4", folder.Path()));
    ASSERT_TRUE(DeleteFileW(RecordPath(folder, L"4").c_str()));
    record.SetString(L"City", L"Sydney");
    EXPECT_FALSE(record.Flush());
    EXPECT_TRUE(record.WasDeleted());
    EXPECT_FALSE(LRecord::Exists(folder.Path(), L"4"));

    // Saved once, then deleted: the same.
    LRecord created;
    created.CreateNew(folder.Path());
    created.SetString(L"Name", L"New");
    ASSERT_TRUE(created.Flush());
    ASSERT_TRUE(LRecord::Delete(folder.Path(), created.Id()));
    created.SetString(L"City", L"Perth");
    EXPECT_FALSE(created.Flush());
    EXPECT_TRUE(created.WasDeleted());
    EXPECT_FALSE(LRecord::Exists(folder.Path(), created.Id()));
    created.DropChanges();
    record.DropChanges();
}

// A new record costs one create however many records the folder holds: the folder is listed
// once, the numbers taken are remembered, and a number this process deletes is free again.
TEST(RecordStore, NewRecordsTakeTheLowestFreeNumberWithOneCreateEach) {
    TestFolder folder;
    for (int n = 1; n <= 300; ++n)
        if (n != 7)
            WriteFileBytes(RecordPath(folder, std::to_wstring(n).c_str()), "x=1");
    FaultyFileSystem files;
    struct Step {
        const wchar_t* deleteFirst; // by this process
        const wchar_t* writeFirst;  // as another process would
        const wchar_t* expected;
    };
    const Step steps[] = {
        {nullptr, nullptr, L"7"},   {nullptr, nullptr, L"301"}, {L"150", nullptr, L"150"},
        {nullptr, L"302", L"303"}, {L"7", nullptr, L"7"},      {nullptr, nullptr, L"304"},
    };
    for (const Step& step : steps) {
        if (step.deleteFirst) {
            ASSERT_TRUE(LRecord::Delete(folder.Path(), step.deleteFirst));
        }
        if (step.writeFirst)
            WriteFileBytes(RecordPath(folder, step.writeFirst), "x=1");
        int createsBefore = files.creates;
        LRecord record;
        record.CreateNew(folder.Path());
        record.SetString(L"Name", L"n");
        ASSERT_TRUE(record.Flush());
        EXPECT_STREQ(record.Id(), step.expected);
        // The number another process took costs one more.
        EXPECT_EQ(files.creates - createsBefore, step.writeFirst ? 2 : 1) << step.expected;
    }
}
