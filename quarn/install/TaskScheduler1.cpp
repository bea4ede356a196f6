// Task Scheduler 1.0 (before Windows Vista): a work item per task.
#include "quarn/install/LTaskScheduler.h"

#include "quarn/install/TaskSchedulerCom.h"
#include "quarn/system/LComPtr.h"

#include <mstask.h>
#include <objbase.h>

namespace {

constexpr wchar_t kWorkItemFormat[] = L"Corvane%s";

HRESULT ConnectScheduler(LComPtr<ITaskScheduler>& scheduler) {
    // The scheduler asks for packet privacy; an earlier setting of this process is kept.
    HRESULT security = CoInitializeSecurity(nullptr, -1, nullptr, nullptr,
                                            RPC_C_AUTHN_LEVEL_PKT_PRIVACY,
                                            RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE,
                                            nullptr);
    if (FAILED(security) && security != RPC_E_TOO_LATE)
        return security;
    return CoCreateInstance(CLSID_CTaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                            IID_ITaskScheduler, scheduler.OutVoid());
}

HRESULT Save(ITask* item) {
    LComPtr<IPersistFile> file;
    HRESULT hr = item->QueryInterface(IID_IPersistFile, file.OutVoid());
    return FAILED(hr) ? hr : file->Save(nullptr, TRUE);
}

// The item runs as its creator, without a password (only while that user is logged on).
HRESULT SetCreatorAccount(ITask* item) {
    LPWSTR creator = nullptr;
    HRESULT hr = item->GetCreator(&creator);
    if (FAILED(hr))
        return hr;
    hr = item->SetAccountInformation(creator, nullptr);
    CoTaskMemFree(creator);
    return hr;
}

HRESULT AddOnceTrigger(ITask* item, const SYSTEMTIME& start) {
    WORD index = 0;
    LComPtr<ITaskTrigger> trigger;
    HRESULT hr = item->CreateTrigger(&index, trigger.Out());
    if (FAILED(hr))
        return hr;
    TASK_TRIGGER once = {};
    once.cbTriggerSize = sizeof once;
    once.wBeginYear = start.wYear;
    once.wBeginMonth = start.wMonth;
    once.wBeginDay = start.wDay;
    once.wStartHour = start.wHour;
    once.wStartMinute = start.wMinute;
    once.TriggerType = TASK_TIME_TRIGGER_ONCE;
    return trigger->SetTrigger(&once);
}

HRESULT FillAndSave(ITask* item, const LScheduledTaskDefinition& task) {
    HRESULT hr = item->SetApplicationName(task.executable);
    if (FAILED(hr) || FAILED(hr = item->SetFlags(TASK_FLAG_RUN_ONLY_IF_LOGGED_ON)))
        return hr;
    if (task.arguments[0] && FAILED(hr = item->SetParameters(task.arguments)))
        return hr;
    if (FAILED(hr = Save(item)) || FAILED(hr = SetCreatorAccount(item)) ||
        FAILED(hr = Save(item)) || FAILED(hr = AddOnceTrigger(item, task.localStart)))
        return hr;
    return Save(item);
}

} // namespace

HRESULT LTaskScheduler1::RegisterTask(const wchar_t* suffix, const LScheduledTaskDefinition& task) {
    LComScope com;
    if (!com.Ready())
        return com.Result();
    LComPtr<ITaskScheduler> scheduler;
    HRESULT hr = ConnectScheduler(scheduler);
    if (FAILED(hr))
        return hr;
    std::wstring name = FormatTaskPath(kWorkItemFormat, suffix);
    // An item of that name is replaced.
    scheduler->Delete(name.c_str());
    LComPtr<ITask> item;
    hr = scheduler->NewWorkItem(name.c_str(), CLSID_CTask, IID_ITask,
                                reinterpret_cast<IUnknown**>(item.Out()));
    return FAILED(hr) ? hr : FillAndSave(item.Get(), task);
}

HRESULT LTaskScheduler1::DeleteTask(const wchar_t* suffix) {
    LComScope com;
    if (!com.Ready())
        return com.Result();
    LComPtr<ITaskScheduler> scheduler;
    HRESULT hr = ConnectScheduler(scheduler);
    return FAILED(hr) ? hr : scheduler->Delete(FormatTaskPath(kWorkItemFormat, suffix).c_str());
}
