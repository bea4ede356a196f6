#include "quarn/ui/frame/MainWindowPlacement.h"

#include <algorithm>

namespace {

// Workspace coordinates start at the primary monitor's work area.
POINT WorkspaceOrigin() {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    POINT origin = {0, 0};
    HMONITOR primary = MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY);
    if (GetMonitorInfoW(primary, &info)) {
        origin.x = info.rcWork.left - info.rcMonitor.left;
        origin.y = info.rcWork.top - info.rcMonitor.top;
    }
    return origin;
}

} // namespace

void FitRectInto(RECT* rect, const RECT& area) {
    int width = std::min<int>(rect->right - rect->left, area.right - area.left);
    int height = std::min<int>(rect->bottom - rect->top, area.bottom - area.top);
    int left = std::max<int>(area.left, std::min<int>(rect->left, area.right - width));
    int top = std::max<int>(area.top, std::min<int>(rect->top, area.bottom - height));
    *rect = {left, top, left + width, top + height};
}

RECT ComputeMainWindowRect(const LFramePlacementInput& input) {
    int width = input.storedWidth ? input.storedWidth : input.defaultWidth;
    width = std::max(width, input.minimumWidth);
    int height = input.storedHeight ? input.storedHeight : input.defaultHeight;
    height = std::max(height, input.minimumHeight);

    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    POINT origin = WorkspaceOrigin();
    // Worked out in screen coordinates, answered in workspace ones.
    RECT rect;
    if (input.hasStoredPosition) {
        rect.left = input.storedX + origin.x;
        rect.top = input.storedY + origin.y;
    } else {
        rect.left = desktop.left + (desktop.right - desktop.left - width) / 2;
        rect.top = desktop.top + (desktop.bottom - desktop.top - height) / 2;
    }
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    if (!input.hasStoredHeight)
        FitRectInto(&rect, desktop);
    if (!MonitorFromRect(&rect, MONITOR_DEFAULTTONULL)) {
        MONITORINFO info = {};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
            FitRectInto(&rect, info.rcWork);
    }
    OffsetRect(&rect, -origin.x, -origin.y);
    return rect;
}
