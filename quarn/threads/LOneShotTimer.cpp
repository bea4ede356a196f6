#include "quarn/threads/LOneShotTimer.h"

void HandleOneShotTimer(HWND window, UINT_PTR id, LTimerHandler& handler) {
    KillTimer(window, id);
    handler.OnTimer(id);
}
