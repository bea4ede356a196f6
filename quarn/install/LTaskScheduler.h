#pragma once
// The Windows Task Scheduler as the scheduled tasks use it: register a one-shot task under a
// suffix and delete it again. Tests put a recording scheduler in its place.

#include "quarn/install/ScheduledTaskDefinition.h"

class LTaskScheduler {
public:
    virtual ~LTaskScheduler() = default;
    // Creates or replaces the task of the suffix; the failing result of the first step that
    // failed, with nothing registered.
    virtual HRESULT RegisterTask(const wchar_t* suffix, const LScheduledTaskDefinition& task) = 0;
    virtual HRESULT DeleteTask(const wchar_t* suffix) = 0;
};

// Task Scheduler 2.0: the task "Vantor Software\Corvane" + suffix, registered at the root
// folder (so it lies in the folder "Vantor Software").
class LTaskScheduler2 : public LTaskScheduler {
public:
    HRESULT RegisterTask(const wchar_t* suffix, const LScheduledTaskDefinition& task) override;
    HRESULT DeleteTask(const wchar_t* suffix) override;
};

// Task Scheduler 1.0 (before Windows Vista): the work item "Corvane" + suffix.
class LTaskScheduler1 : public LTaskScheduler {
public:
    HRESULT RegisterTask(const wchar_t* suffix, const LScheduledTaskDefinition& task) override;
    HRESULT DeleteTask(const wchar_t* suffix) override;
};

// The scheduler of this Windows: 2.0 on Vista and later, else 1.0.
LTaskScheduler& SystemTaskScheduler();
