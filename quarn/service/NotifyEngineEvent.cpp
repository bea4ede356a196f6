#include "quarn/service/NotifyEngineEvent.h"

#include "quarn/service/LServiceEngineProxy.h"
#include "quarn/service/ServiceEngine.h"

int NotifyEngineEvent(uint32_t code) {
    if (LServiceEngineProxy* proxy = LServiceEngineProxy::Current()) {
        proxy->SendCommand(code);
        return 1;
    }
    if (ServiceEngine* engine = ServiceEngine::Current())
        return engine->QueueCommand(code) ? 1 : 0;
    return 0;
}
