// Shows and closes top-level windows one after another, as dialogs and the main window come
// and go, and prints the milliseconds it took: window_cycle_bench [windows=5].
// scripts/bench/window-cycle runs it on a display with and without a window manager.
#include "support/HelperArgs.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace

int main() {
    HelperArgs args;
    int count = args.argc > 1 ? _wtoi(args.argv[1]) : 5;
    WNDCLASSW type = {};
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    type.lpszClassName = L"CorvaneWindowCycle";
    if (!RegisterClassW(&type))
        return 3;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < count; ++i) {
        HWND window = CreateWindowExW(0, type.lpszClassName, L"Window cycle", WS_OVERLAPPEDWINDOW,
                                      100, 100, 400, 300, nullptr, nullptr, type.hInstance, nullptr);
        if (!window)
            return 4;
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        Pump();
        ShowWindow(window, SW_HIDE); // the withdrawal Wine waits for
        DestroyWindow(window);
        Pump();
    }
    QueryPerformanceCounter(&end);
    printf("%.0f\n", double(end.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart));
    return 0;
}
