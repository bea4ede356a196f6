// Task Scheduler 2.0 (Windows Vista and later).
#include "quarn/install/LTaskScheduler.h"

#include "quarn/install/TaskSchedulerCom.h"
#include "quarn/system/LComPtr.h"

#include <taskschd.h>

namespace {

constexpr wchar_t kTaskPathFormat[] = L"Vantor Software\\Corvane%s";

HRESULT ConnectRootFolder(LComPtr<ITaskService>& service, LComPtr<ITaskFolder>& folder) {
    HRESULT hr = CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_ITaskService, service.OutVoid());
    if (FAILED(hr))
        return hr;
    VARIANT empty;
    VariantInit(&empty);
    hr = service->Connect(empty, empty, empty, empty);
    if (FAILED(hr))
        return hr;
    LBstr root(L"\\");
    return service->GetFolder(root.Get(), folder.Out());
}

HRESULT FillRegistration(ITaskDefinition* definition, const LScheduledTaskDefinition& task) {
    LComPtr<IRegistrationInfo> info;
    HRESULT hr = definition->get_RegistrationInfo(info.Out());
    if (FAILED(hr))
        return hr;
    LBstr author(task.author);
    hr = info->put_Author(author.Get());
    if (FAILED(hr))
        return hr;
    LComPtr<IPrincipal> principal;
    hr = definition->get_Principal(principal.Out());
    if (FAILED(hr))
        return hr;
    return principal->put_LogonType(static_cast<TASK_LOGON_TYPE>(task.logonType));
}

HRESULT FillSettings(ITaskDefinition* definition, const LScheduledTaskDefinition& task) {
    LComPtr<ITaskSettings> settings;
    HRESULT hr = definition->get_Settings(settings.Out());
    if (FAILED(hr))
        return hr;
    if (FAILED(hr = settings->put_StartWhenAvailable(task.startWhenAvailable ? VARIANT_TRUE
                                                                              : VARIANT_FALSE)))
        return hr;
    if (FAILED(hr = settings->put_DisallowStartIfOnBatteries(
                   task.disallowStartIfOnBatteries ? VARIANT_TRUE : VARIANT_FALSE)))
        return hr;
    LBstr expiry(task.deleteExpiredTaskAfter);
    if (FAILED(hr = settings->put_DeleteExpiredTaskAfter(expiry.Get())))
        return hr;
    LComPtr<IIdleSettings> idle;
    if (FAILED(hr = settings->get_IdleSettings(idle.Out())))
        return hr;
    LBstr wait(task.idleWaitTimeout);
    return idle->put_WaitTimeout(wait.Get());
}

HRESULT FillTrigger(ITaskDefinition* definition, const LScheduledTaskDefinition& task) {
    LComPtr<ITriggerCollection> triggers;
    HRESULT hr = definition->get_Triggers(triggers.Out());
    if (FAILED(hr))
        return hr;
    LComPtr<ITrigger> trigger;
    if (FAILED(hr = triggers->Create(TASK_TRIGGER_TIME, trigger.Out())))
        return hr;
    LComPtr<ITimeTrigger> timeTrigger;
    if (FAILED(hr = trigger->QueryInterface(IID_ITimeTrigger, timeTrigger.OutVoid())))
        return hr;
    LBstr id(task.triggerId);
    LBstr start(task.startBoundary);
    LBstr end(task.endBoundary);
    if (FAILED(hr = timeTrigger->put_Id(id.Get())) ||
        FAILED(hr = timeTrigger->put_Enabled(VARIANT_TRUE)) ||
        FAILED(hr = timeTrigger->put_StartBoundary(start.Get())))
        return hr;
    return timeTrigger->put_EndBoundary(end.Get());
}

HRESULT FillAction(ITaskDefinition* definition, const LScheduledTaskDefinition& task) {
    LComPtr<IActionCollection> actions;
    HRESULT hr = definition->get_Actions(actions.Out());
    if (FAILED(hr))
        return hr;
    LComPtr<IAction> action;
    if (FAILED(hr = actions->Create(TASK_ACTION_EXEC, action.Out())))
        return hr;
    LComPtr<IExecAction> exec;
    if (FAILED(hr = action->QueryInterface(IID_IExecAction, exec.OutVoid())))
        return hr;
    LBstr path(task.executable);
    if (FAILED(hr = exec->put_Path(path.Get())))
        return hr;
    if (!task.arguments[0])
        return S_OK;
    LBstr arguments(task.arguments);
    return exec->put_Arguments(arguments.Get());
}

HRESULT RegisterWithFolder(ITaskService* service, ITaskFolder* folder, const wchar_t* suffix,
                           const LScheduledTaskDefinition& task) {
    LComPtr<ITaskDefinition> definition;
    HRESULT hr = service->NewTask(0, definition.Out());
    if (FAILED(hr))
        return hr;
    if (FAILED(hr = FillRegistration(definition.Get(), task)) ||
        FAILED(hr = FillSettings(definition.Get(), task)) ||
        FAILED(hr = FillTrigger(definition.Get(), task)) ||
        FAILED(hr = FillAction(definition.Get(), task)))
        return hr;
    LBstr name(FormatTaskPath(kTaskPathFormat, suffix).c_str());
    VARIANT empty;
    VariantInit(&empty);
    LComPtr<IRegisteredTask> registered;
    return folder->RegisterTaskDefinition(name.Get(), definition.Get(), task.registrationFlags,
                                          empty, empty,
                                          static_cast<TASK_LOGON_TYPE>(task.logonType), empty,
                                          registered.Out());
}

} // namespace

HRESULT LTaskScheduler2::RegisterTask(const wchar_t* suffix, const LScheduledTaskDefinition& task) {
    LComScope com;
    if (!com.Ready())
        return com.Result();
    LComPtr<ITaskService> service;
    LComPtr<ITaskFolder> folder;
    HRESULT hr = ConnectRootFolder(service, folder);
    return FAILED(hr) ? hr : RegisterWithFolder(service.Get(), folder.Get(), suffix, task);
}

HRESULT LTaskScheduler2::DeleteTask(const wchar_t* suffix) {
    LComScope com;
    if (!com.Ready())
        return com.Result();
    LComPtr<ITaskService> service;
    LComPtr<ITaskFolder> folder;
    HRESULT hr = ConnectRootFolder(service, folder);
    if (FAILED(hr))
        return hr;
    LBstr name(FormatTaskPath(kTaskPathFormat, suffix).c_str());
    return folder->DeleteTask(name.Get(), 0);
}
