#pragma once
// One-shot tasks that start the installed program with a switch while it is not running (the
// survey after the first days, for example). Every task created is recorded as a value of the
// machine's settings section "Scheduler" (the suffix = "1") so that the uninstaller can delete
// them all. Failures are returned and never shown.

#include "quarn/install/LTaskScheduler.h"
#include "quarn/ui/frame/FrameParts.h"

extern const wchar_t kSchedulerSection[];

// Creates or replaces the task of the suffix, starting the executable with the switch (no
// arguments when empty) at the moment (seconds since 1970); records Scheduler\<suffix> only
// when the scheduler registered it.
HRESULT CreateScheduledTask(LTaskScheduler& scheduler, const wchar_t* suffix,
                            const wchar_t* executable, const wchar_t* switchText, int64_t moment);
// Deletes the task and, when that succeeded, its Scheduler value, so that a failed deletion is
// tried again by DeleteAllScheduledTasks.
HRESULT DeleteScheduledTask(LTaskScheduler& scheduler, const wchar_t* suffix);
// DeleteScheduledTask for a task that was recorded (Scheduler\<suffix> of the machine or the
// user); S_FALSE, without a word to the scheduler, for one that was not. The frame asks at
// every start, and the scheduler's first call can take a second.
HRESULT DeleteRecordedScheduledTask(LTaskScheduler& scheduler, const wchar_t* suffix);
// Deletes every recorded task, last value first: the machine's section, or the user's when the
// machine has none.
void DeleteAllScheduledTasks(LTaskScheduler& scheduler);

// The frame's scheduled tasks, through the scheduler of this Windows; only recorded tasks are
// deleted.
class LSystemScheduledTasks : public LFrameScheduledTasks {
public:
    void DeleteScheduledTask(const wchar_t* suffix) override;
};
