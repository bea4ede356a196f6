#include "quarn/install/ScheduledTasks.h"

#include "quarn/base/LStringList.h"
#include "quarn/settings/Settings.h"

const wchar_t kSchedulerSection[] = L"Scheduler";

HRESULT CreateScheduledTask(LTaskScheduler& scheduler, const wchar_t* suffix,
                            const wchar_t* executable, const wchar_t* switchText, int64_t moment) {
    LScheduledTaskDefinition task;
    if (!BuildScheduledTaskDefinition(executable, switchText, moment, &task))
        return E_INVALIDARG;
    HRESULT hr = scheduler.RegisterTask(suffix, task);
    if (SUCCEEDED(hr))
        WriteMachineSetting(kSchedulerSection, suffix, L"1");
    return hr;
}

HRESULT DeleteScheduledTask(LTaskScheduler& scheduler, const wchar_t* suffix) {
    HRESULT hr = scheduler.DeleteTask(suffix);
    if (SUCCEEDED(hr)) {
        DeleteMachineSetting(kSchedulerSection, suffix);
        // A record that went to the user's section (no machine section) goes too.
        DeleteUserSetting(kSchedulerSection, suffix);
    }
    return hr;
}

HRESULT DeleteRecordedScheduledTask(LTaskScheduler& scheduler, const wchar_t* suffix) {
    wchar_t record[kSettingTextSize];
    if (!ReadMachineSetting(kSchedulerSection, suffix, L"", record) &&
        !ReadUserSetting(kSchedulerSection, suffix, L"", record))
        return S_FALSE;
    return DeleteScheduledTask(scheduler, suffix);
}

void DeleteAllScheduledTasks(LTaskScheduler& scheduler) {
    LStringList names;
    if (!ListSettingNames(HKEY_LOCAL_MACHINE, kSchedulerSection, &names))
        ListSettingNames(HKEY_CURRENT_USER, kSchedulerSection, &names);
    for (size_t i = names.Count(); i-- > 0;) {
        if (names.Item(i)[0])
            DeleteScheduledTask(scheduler, names.Item(i));
    }
}

void LSystemScheduledTasks::DeleteScheduledTask(const wchar_t* suffix) {
    DeleteRecordedScheduledTask(SystemTaskScheduler(), suffix);
}
