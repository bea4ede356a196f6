#include "quarn/ui/frame/InstanceWindows.h"

#include "quarn/system/InstanceWindow.h"

namespace {

using ChangeWindowMessageFilterFn = BOOL(WINAPI*)(UINT, DWORD);

void AllowActivationThroughFilter() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    auto filter = user32 ? reinterpret_cast<ChangeWindowMessageFilterFn>(reinterpret_cast<void*>(
                               GetProcAddress(user32, "ChangeWindowMessageFilter")))
                         : nullptr;
    if (filter)
        filter(kActivateInstanceMessage, MSGFLT_ADD);
}

} // namespace

LRESULT CALLBACK InstanceWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kActivateInstanceMessage) {
        HWND owner = reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (owner && IsWindow(owner))
            SendMessageW(owner, kActivateInstanceMessage, wParam, lParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool CreateInstanceWindow(HWND* window, HWND owner, const wchar_t* className) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = InstanceWindowProc;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    WNDCLASSW existing;
    if (!GetClassInfoW(instance, className, &existing))
        RegisterClassW(&wc);
    *window = CreateWindowExW(0, className, kCorvaneInstance.title, 0, 0, 0, 0, 0, nullptr, nullptr,
                              instance, nullptr);
    if (!*window)
        return false;
    SetInstanceWindowOwner(*window, owner);
    AllowActivationThroughFilter();
    return true;
}

void SetInstanceWindowOwner(HWND instanceWindow, HWND owner) {
    SetWindowLongPtrW(instanceWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
}
