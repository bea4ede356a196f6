// One-shot scheduled tasks: the definition handed to the scheduler and the "Scheduler" record
// of the settings, against a recording scheduler; and once against this system's scheduler.

#include "quarn/base/LStringList.h"
#include "quarn/install/ScheduledTasks.h"
#include "quarn/settings/Settings.h"
#include "support/RecordingScheduler.h"
#include "support/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

const wchar_t kSchedulerKey[] = L"Software\\Vantor Software\\Corvane\\Scheduler";
constexpr int64_t kMoment = 1797000000; // 2026-12-11 14:40 UTC

// The boundary text through the C library's local time, past the code tested.
std::wstring LocalBoundary(int64_t moment) {
    __time64_t t = moment;
    tm local = {};
    _localtime64_s(&local, &t);
    wchar_t text[32];
    wcsftime(text, 32, L"%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool MachineRecord(const wchar_t* suffix) {
    LStringList names;
    if (!ListSettingNames(HKEY_LOCAL_MACHINE, kSchedulerSection, &names))
        return false;
    for (size_t i = 0; i < names.Count(); ++i)
        if (std::wstring(names.Item(i)) == suffix)
            return true;
    return false;
}

class ScheduledTasks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.IsActive()); }
    RegistrySandbox sandbox;
    RecordingScheduler scheduler;
};

} // namespace

TEST_F(ScheduledTasks, TheDefinitionIsAOneShotTaskOfTheProgramWithItsSwitch) {
    ASSERT_EQ(CreateScheduledTask(scheduler, L"LikeSurvey", L"C:\\Corvane\\Corvane.exe",
                                  L"-likesurvey", kMoment),
              S_OK);
    ASSERT_EQ(scheduler.tasks.count(L"LikeSurvey"), 1u);
    const LScheduledTaskDefinition& task = scheduler.tasks[L"LikeSurvey"];
    EXPECT_STREQ(task.author, L"Corvane Customer Database");
    EXPECT_EQ(task.logonType, 3);
    EXPECT_EQ(task.registrationFlags, 6);
    EXPECT_TRUE(task.startWhenAvailable);
    EXPECT_FALSE(task.disallowStartIfOnBatteries);
    EXPECT_STREQ(task.deleteExpiredTaskAfter, L"PT5M");
    EXPECT_STREQ(task.idleWaitTimeout, L"PT5M");
    EXPECT_STREQ(task.triggerId, L"Trigger1");
    EXPECT_EQ(std::wstring(task.startBoundary), LocalBoundary(kMoment));
    EXPECT_EQ(std::wstring(task.endBoundary), LocalBoundary(kMoment + 648000));
    EXPECT_STREQ(task.executable, L"C:\\Corvane\\Corvane.exe");
    EXPECT_STREQ(task.arguments, L"-likesurvey");
    std::wstring record;
    ASSERT_TRUE(sandbox.GetRaw(HKEY_LOCAL_MACHINE, kSchedulerKey, L"LikeSurvey", record));
    EXPECT_EQ(record, L"1");
}

TEST_F(ScheduledTasks, BoundariesAreLocalTimeAtTheSecond) {
    struct Case {
        int64_t moment;
    } cases[] = {{0}, {kMoment + 59}, {951782400 /* 2000-02-29 */}, {1798761599 /* year end */}};
    for (const Case& c : cases) {
        LScheduledTaskDefinition task;
        ASSERT_TRUE(BuildScheduledTaskDefinition(L"x.exe", L"", c.moment, &task)) << c.moment;
        EXPECT_EQ(std::wstring(task.startBoundary), LocalBoundary(c.moment)) << c.moment;
        EXPECT_EQ(std::wstring(task.endBoundary), LocalBoundary(c.moment + 648000)) << c.moment;
        EXPECT_STREQ(task.arguments, L"");
    }
    LScheduledTaskDefinition task;
    EXPECT_FALSE(BuildScheduledTaskDefinition(L"x.exe", L"", -1, &task));
    std::wstring longPath(MAX_PATH, L'a');
    EXPECT_FALSE(BuildScheduledTaskDefinition(longPath.c_str(), L"", kMoment, &task));
}

TEST_F(ScheduledTasks, SchedulingTwiceReplacesTheTaskAndLeavesOneRecord) {
    CreateScheduledTask(scheduler, L"LikeSurvey", L"a.exe", L"-one", kMoment);
    ASSERT_EQ(CreateScheduledTask(scheduler, L"LikeSurvey", L"a.exe", L"-two", kMoment + 60),
              S_OK);
    EXPECT_EQ(scheduler.tasks.size(), 1u);
    EXPECT_STREQ(scheduler.tasks[L"LikeSurvey"].arguments, L"-two");
    LStringList names;
    ASSERT_TRUE(ListSettingNames(HKEY_LOCAL_MACHINE, kSchedulerSection, &names));
    EXPECT_EQ(names.Count(), 1u);
}

TEST_F(ScheduledTasks, AFailedCreateOrDeleteLeavesTheRecordsAsTheyWere) {
    CreateScheduledTask(scheduler, L"SevenDays", L"a.exe", L"", kMoment);
    scheduler.registerResult = E_ACCESSDENIED;
    EXPECT_EQ(CreateScheduledTask(scheduler, L"LikeSurvey", L"a.exe", L"", kMoment),
              E_ACCESSDENIED);
    EXPECT_FALSE(MachineRecord(L"LikeSurvey"));
    EXPECT_TRUE(MachineRecord(L"SevenDays"));

    scheduler.deleteResult = E_ACCESSDENIED;
    EXPECT_EQ(DeleteScheduledTask(scheduler, L"SevenDays"), E_ACCESSDENIED);
    EXPECT_TRUE(MachineRecord(L"SevenDays"));
    // Tried again by the deletion of all.
    scheduler.deleteResult = S_OK;
    DeleteAllScheduledTasks(scheduler);
    EXPECT_FALSE(MachineRecord(L"SevenDays"));
    EXPECT_TRUE(scheduler.tasks.empty());
}

TEST_F(ScheduledTasks, TheStartsDeletionAsksTheSchedulerOnlyForARecordedTask) {
    scheduler.tasks[L"LikeSurvey"] = LScheduledTaskDefinition();
    EXPECT_EQ(DeleteRecordedScheduledTask(scheduler, L"LikeSurvey"), S_FALSE);
    EXPECT_TRUE(scheduler.calls.empty());

    CreateScheduledTask(scheduler, L"LikeSurvey", L"a.exe", L"", kMoment);
    WriteUserSetting(kSchedulerSection, L"SevenDays", L"1");
    scheduler.tasks[L"SevenDays"] = LScheduledTaskDefinition();
    scheduler.calls.clear();
    EXPECT_EQ(DeleteRecordedScheduledTask(scheduler, L"LikeSurvey"), S_OK);
    EXPECT_EQ(DeleteRecordedScheduledTask(scheduler, L"SevenDays"), S_OK);
    EXPECT_EQ(scheduler.calls,
              (std::vector<std::wstring>{L"delete LikeSurvey", L"delete SevenDays"}));
    EXPECT_FALSE(MachineRecord(L"LikeSurvey"));
    EXPECT_FALSE(UserSettingExists(kSchedulerSection, L"SevenDays"));
}

TEST_F(ScheduledTasks, DeletingAllGoesFromTheLastRecordToTheFirstAndSkipsTheUnnamedValue) {
    for (const wchar_t* suffix : {L"One", L"Two", L"Three"})
        CreateScheduledTask(scheduler, suffix, L"a.exe", L"", kMoment);
    sandbox.PutRaw(HKEY_LOCAL_MACHINE, kSchedulerKey, L"", L"1");
    scheduler.calls.clear();
    // The registry's own order (Wine keeps values sorted, Windows in their order of creation),
    // from the end.
    LStringList names;
    ASSERT_TRUE(ListSettingNames(HKEY_LOCAL_MACHINE, kSchedulerSection, &names));
    std::vector<std::wstring> expected;
    for (size_t i = names.Count(); i-- > 0;)
        if (names.Item(i)[0])
            expected.push_back(std::wstring(L"delete ") + names.Item(i));
    ASSERT_EQ(expected.size(), 3u);
    DeleteAllScheduledTasks(scheduler);
    EXPECT_EQ(scheduler.calls, expected);
    EXPECT_FALSE(MachineRecord(L"One"));
}

TEST_F(ScheduledTasks, DeletingAllReadsTheUsersSectionOnlyWhenTheMachineHasNone) {
    // No section anywhere: nothing is asked of the scheduler.
    DeleteAllScheduledTasks(scheduler);
    EXPECT_TRUE(scheduler.calls.empty());

    WriteUserSetting(kSchedulerSection, L"FromUser", L"1");
    scheduler.tasks[L"FromUser"] = LScheduledTaskDefinition();
    DeleteAllScheduledTasks(scheduler);
    EXPECT_EQ(scheduler.calls, std::vector<std::wstring>{L"delete FromUser"});
    EXPECT_FALSE(UserSettingExists(kSchedulerSection, L"FromUser"));

    scheduler.calls.clear();
    WriteUserSetting(kSchedulerSection, L"FromUser", L"1");
    WriteMachineSetting(kSchedulerSection, L"FromMachine", L"1");
    DeleteAllScheduledTasks(scheduler);
    EXPECT_EQ(scheduler.calls, std::vector<std::wstring>{L"delete FromMachine"});
}

TEST_F(ScheduledTasks, WithThisSystemsSchedulerARecordExistsOnlyWhenTheCreateSucceeded) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    HRESULT created = CreateScheduledTask(SystemTaskScheduler(), L"TestOneShot", exe,
                                          L"-nothing", static_cast<int64_t>(time(nullptr)) + 3600);
    EXPECT_EQ(MachineRecord(L"TestOneShot"), SUCCEEDED(created)) << std::hex << created;
    if (SUCCEEDED(created)) {
        EXPECT_EQ(DeleteScheduledTask(SystemTaskScheduler(), L"TestOneShot"), S_OK);
        EXPECT_FALSE(MachineRecord(L"TestOneShot"));
    }
}
