#include "quarn/install/LTaskScheduler.h"

#include "quarn/system/WindowsVersion.h"

LTaskScheduler& SystemTaskScheduler() {
    static LTaskScheduler2 current;
    static LTaskScheduler1 older;
    if (IsWindowsVistaOrLater())
        return current;
    return older;
}
