// The ready-made message hooks that windows bind in OnInitDialog.

#include "quarn/threads/LOneShotTimer.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/LWindow.h"

namespace {

LPARAM PackIdAndCode(int id, int code) {
    return static_cast<LPARAM>(static_cast<UINT>(id) & 0xFFFF) |
           (static_cast<LPARAM>(static_cast<UINT>(code)) << 16);
}
int PackedId(LPARAM packed) {
    return static_cast<int>(packed & 0xFFFF);
}
int PackedCode(LPARAM packed) {
    return static_cast<int>(static_cast<short>(packed >> 16));
}

INT_PTR NotifyAsCommandHook(LWindow* window, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (static_cast<int>(header->idFrom) != PackedId(hook->argument) ||
        static_cast<int>(header->code) != PackedCode(hook->argument))
        return 0;
    SendMessageW(window->Handle(), WM_COMMAND, static_cast<WPARAM>(hook->value), 0);
    return 1;
}

INT_PTR ListItemChangedHook(LWindow* window, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (static_cast<LPARAM>(header->idFrom) != hook->argument || header->code != LVN_ITEMCHANGED)
        return 0;
    static_cast<LListItemChangedHandler*>(hook->object)
        ->OnListItemChanged(window, reinterpret_cast<NMLISTVIEW*>(lParam));
    return 1;
}

INT_PTR CommandNotificationHook(LWindow* window, WPARAM wParam, LPARAM, LMessageHook* hook) {
    if (LOWORD(wParam) == PackedId(hook->argument) &&
        static_cast<short>(HIWORD(wParam)) == PackedCode(hook->argument))
        SendMessageW(window->Handle(), WM_COMMAND, static_cast<WPARAM>(hook->value), 0);
    return 0;
}

INT_PTR ListSelectionHook(LWindow* window, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* change = reinterpret_cast<NMLISTVIEW*>(lParam);
    if (static_cast<LPARAM>(change->hdr.idFrom) != hook->argument ||
        change->hdr.code != LVN_ITEMCHANGED || !(change->uChanged & LVIF_STATE) ||
        ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) == 0)
        return 0;
    WORD code = (change->uNewState & LVIS_SELECTED) ? 1 : 0;
    SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(hook->value), code), 0);
    return 0;
}

INT_PTR RightClickHook(LWindow* window, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The header control of a list reports its own right clicks with its own handle.
    if (header->code != static_cast<UINT>(NM_RCLICK) ||
        static_cast<LPARAM>(header->idFrom) != hook->argument ||
        header->hwndFrom != GetDlgItem(window->Handle(), static_cast<int>(hook->argument)))
        return 0;
    SendMessageW(window->Handle(), WM_COMMAND, static_cast<WPARAM>(hook->value), 0);
    return 1;
}

INT_PTR LabelTransparentHook(LWindow*, WPARAM wParam, LPARAM lParam, LMessageHook* hook) {
    if (reinterpret_cast<HWND>(lParam) != reinterpret_cast<HWND>(hook->argument))
        return 0;
    auto dc = reinterpret_cast<HDC>(wParam);
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(static_cast<LSolidBrush*>(hook->object)->Handle());
}

INT_PTR LabelColorsHook(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook) {
    INT_PTR brush = LabelTransparentHook(window, wParam, lParam, hook);
    if (brush)
        SetTextColor(reinterpret_cast<HDC>(wParam), static_cast<COLORREF>(hook->value));
    return brush;
}

INT_PTR TimerHook(LWindow* window, WPARAM wParam, LPARAM, LMessageHook* hook) {
    HandleOneShotTimer(window->Handle(), wParam, *static_cast<LTimerHandler*>(hook->object));
    return 1;
}

} // namespace

INT_PTR ForwardClickNotifyAsCommand(LWindow* window, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* mouse = reinterpret_cast<NMMOUSE*>(lParam);
    if ((mouse->hdr.code != static_cast<UINT>(NM_CLICK) &&
         mouse->hdr.code != static_cast<UINT>(NM_RCLICK)) ||
        static_cast<int>(mouse->hdr.idFrom) != PackedId(hook->argument) ||
        static_cast<int>(mouse->dwItemSpec) != PackedCode(hook->argument))
        return 0;
    SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(hook->value), 0), 0);
    return 1;
}

INT_PTR TransparentLabelDialogColorHook(LWindow* window, WPARAM wParam, LPARAM lParam,
                                        LMessageHook* hook) {
    if (reinterpret_cast<HWND>(lParam) !=
        GetDlgItem(window->Handle(), static_cast<int>(hook->argument)))
        return 0;
    auto dc = reinterpret_cast<HDC>(wParam);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(hook->value));
    return static_cast<INT_PTR>(SendMessageW(window->Handle(), WM_CTLCOLORDLG, wParam,
                                             reinterpret_cast<LPARAM>(window->Handle())));
}

INT_PTR DispatchToMessageHandler(LWindow* window, WPARAM wParam, LPARAM lParam,
                                 LMessageHook* hook) {
    static_cast<LMessageHandler*>(hook->object)
        ->HandleMessage(window, hook->message, wParam, lParam);
    return 1;
}

void LWindow::ForwardNotifyAsCommand(int controlId, int notification, int commandId) {
    AddMessageHookWithValue(WM_NOTIFY, NotifyAsCommandHook, PackIdAndCode(controlId, notification),
                            commandId);
}

void LWindow::OnListItemChanged(int controlId, LListItemChangedHandler* handler) {
    AddMessageHook(WM_NOTIFY, ListItemChangedHook, controlId, 0, handler);
}

void LWindow::ForwardCommandNotification(int controlId, int notification, int commandId) {
    AddMessageHookWithValue(WM_COMMAND, CommandNotificationHook,
                            PackIdAndCode(controlId, notification), commandId);
}

void LWindow::ForwardListSelectionAsCommand(int listId, int commandId) {
    AddMessageHookWithValue(WM_NOTIFY, ListSelectionHook, listId, commandId);
}

void LWindow::ForwardRightClickAsCommand(int controlId, int commandId) {
    AddMessageHookWithValue(WM_NOTIFY, RightClickHook, controlId, commandId);
}

void LWindow::ForwardClickNotifyAsCommand(int controlId, int item, int commandId) {
    AddMessageHookWithValue(WM_NOTIFY, ::ForwardClickNotifyAsCommand,
                            PackIdAndCode(controlId, item), commandId);
}

void LWindow::SetLabelTransparent(LSolidBrush* brush, int controlId) {
    AddMessageHook(WM_CTLCOLORSTATIC, LabelTransparentHook,
                   reinterpret_cast<LPARAM>(Item(controlId)), 0, brush);
}

void LWindow::SetLabelColors(LSolidBrush* brush, int controlId, COLORREF textColor) {
    AddMessageHook(WM_CTLCOLORSTATIC, LabelColorsHook, reinterpret_cast<LPARAM>(Item(controlId)),
                   textColor, brush);
}

void LWindow::BindTransparentLabelDialogColor(int controlId, COLORREF textColor) {
    AddMessageHookWithValue(WM_CTLCOLORSTATIC, TransparentLabelDialogColorHook, controlId,
                            textColor);
}

void LWindow::BindMessageHandler(UINT message, LMessageHandler* handler) {
    AddMessageHookSimple(message, DispatchToMessageHandler, handler);
}

void LWindow::AddTimerHandler(LTimerHandler* handler) {
    AddMessageHookSimple(WM_TIMER, TimerHook, handler);
}
