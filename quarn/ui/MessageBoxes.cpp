#include "quarn/ui/MessageBoxes.h"

#include <wchar.h>

namespace {

HMODULE g_comctl = nullptr;
bool g_taskDialogHidden = false;

// The fallback's thread hook lives for one MessageBox call.
struct LClassicBoxState {
    HHOOK hook;
    const LMessageBoxButton* buttons;
    int count;
};
LClassicBoxState* g_classicBox = nullptr;

const UINT_PTR kLayoutTimer = 0x4C42;

// Runs from the box's own message loop, once the box has laid itself out.
void CALLBACK LayoutClassicBox(HWND box, UINT, UINT_PTR id, DWORD) {
    KillTimer(box, id);
    if (g_classicBox)
        RenameMessageBoxButtons(box, g_classicBox->buttons, g_classicBox->count, false);
}

LRESULT CALLBACK ClassicBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    LClassicBoxState* state = g_classicBox;
    if (!state || !state->hook)
        return 0;
    HHOOK hook = state->hook;
    if (code == HCBT_ACTIVATE) {
        // Some systems place the buttons after the box is activated; the layout waits for the
        // box's loop, the captions are set at once.
        auto box = reinterpret_cast<HWND>(wParam);
        for (int i = 0; i < state->count; ++i)
            SetDlgItemTextW(box, state->buttons[i].id, state->buttons[i].caption);
        SetTimer(box, kLayoutTimer, 0, LayoutClassicBox);
        state->hook = nullptr;
        UnhookWindowsHookEx(hook);
        return 0;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

// Keeps a task dialog without a cancel button open on Escape and Alt+F4.
struct LTaskBoxState {
    bool cancelAllowed;
};

HRESULT CALLBACK TaskBoxCallback(HWND, UINT notification, WPARAM wParam, LPARAM, LONG_PTR data) {
    auto* state = reinterpret_cast<LTaskBoxState*>(data);
    if (notification == TDN_BUTTON_CLICKED && wParam == IDCANCEL && !state->cancelAllowed)
        return S_FALSE;
    return S_OK;
}

int CountButtons(const LMessageBoxButton* buttons) {
    int n = 0;
    while (buttons[n].caption)
        ++n;
    return n;
}

} // namespace

LTaskDialogIndirectFn GetTaskDialogIndirect() {
    if (g_taskDialogHidden)
        return nullptr;
    if (!g_comctl)
        g_comctl = LoadLibraryW(L"comctl32.dll");
    if (!g_comctl)
        return nullptr;
    return reinterpret_cast<LTaskDialogIndirectFn>(
        reinterpret_cast<void*>(GetProcAddress(g_comctl, "TaskDialogIndirect")));
}

void SetTaskDialogHidden(bool hidden) {
    g_taskDialogHidden = hidden;
}

void FreeTaskDialogLibrary() {
    if (g_comctl)
        FreeLibrary(g_comctl);
    g_comctl = nullptr;
}

int ShowCustomMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption,
                         const LMessageBoxButton* buttons, int count, PCWSTR taskIcon, UINT type,
                         int defaultId) {
    LTaskDialogIndirectFn taskDialog = GetTaskDialogIndirect();
    if (taskDialog) {
        TASKDIALOG_BUTTON taskButtons[8];
        if (count > 8)
            count = 8;
        bool hasCancel = false;
        for (int i = 0; i < count; ++i) {
            taskButtons[i].nButtonID = buttons[i].id;
            taskButtons[i].pszButtonText = buttons[i].caption;
            hasCancel = hasCancel || buttons[i].id == IDCANCEL;
        }
        // Bit 0 of the type: OK/Cancel and Yes/No/Cancel boxes can be cancelled.
        const bool cancellable = (type & 1) != 0;
        LTaskBoxState state = {cancellable || hasCancel};
        TASKDIALOGCONFIG config = {};
        config.cbSize = sizeof config;
        config.hwndParent = owner;
        config.hInstance = GetModuleHandleW(nullptr);
        config.dwFlags = TDF_POSITION_RELATIVE_TO_WINDOW;
        if (cancellable)
            config.dwFlags |= TDF_ALLOW_DIALOG_CANCELLATION;
        config.pszWindowTitle = caption;
        config.pszMainIcon = taskIcon;
        config.pszContent = text;
        config.cButtons = static_cast<UINT>(count);
        config.pButtons = taskButtons;
        config.nDefaultButton = defaultId;
        config.pfCallback = TaskBoxCallback;
        config.lpCallbackData = reinterpret_cast<LONG_PTR>(&state);
        int pressed = 0;
        if (SUCCEEDED(taskDialog(&config, &pressed, nullptr, nullptr)))
            return pressed;
        return IDCANCEL;
    }
    LClassicBoxState state = {nullptr, buttons, count};
    LClassicBoxState* outer = g_classicBox;
    g_classicBox = &state;
    state.hook = SetWindowsHookExW(WH_CBT, ClassicBoxHook, nullptr, GetCurrentThreadId());
    int result = MessageBoxW(owner, text, caption, type);
    if (state.hook)
        UnhookWindowsHookEx(state.hook);
    g_classicBox = outer;
    return result;
}

void RenameMessageBoxButtons(HWND box, const LMessageBoxButton* buttons, int count,
                             bool leaveRoomBelow) {
    HDC dc = GetDC(box);
    HGDIOBJ oldFont = nullptr;
    int widest = 0;
    bool anyTooWide = false;
    HWND handles[8];
    if (count > 8)
        count = 8;
    for (int i = 0; i < count; ++i) {
        handles[i] = GetDlgItem(box, buttons[i].id);
        if (!handles[i])
            continue;
        SetWindowTextW(handles[i], buttons[i].caption);
        if (!oldFont)
            oldFont = SelectObject(
                dc, reinterpret_cast<HFONT>(SendMessageW(handles[i], WM_GETFONT, 0, 0)));
        SIZE extent = {};
        GetTextExtentPoint32W(dc, buttons[i].caption, static_cast<int>(wcslen(buttons[i].caption)),
                              &extent);
        RECT rect;
        GetWindowRect(handles[i], &rect);
        if (extent.cx > rect.right - rect.left)
            anyTooWide = true;

        if (extent.cx > widest)
            widest = extent.cx;
    }
    if (oldFont)
        SelectObject(dc, oldFont);
    ReleaseDC(box, dc);
    if (!anyTooWide)
        return;

    const int width = widest + 12;
    RECT client;
    GetClientRect(box, &client);
    RECT first = {};
    for (int i = 0; i < count; ++i)
        if (handles[i]) {
            GetWindowRect(handles[i], &first);
            break;
        }
    const int buttonHeight = first.bottom - first.top;
    int x = client.right - (width + 8) * count + 3;
    if (x < 5) {
        // The row does not fit: widen the box (position kept) and start at the left.
        RECT outer;
        GetWindowRect(box, &outer);
        int frameWidth = (outer.right - outer.left) - client.right;
        int frameHeight = (outer.bottom - outer.top) - client.bottom;
        int newClientWidth = (width + 8) * count + 7;
        int newClientHeight = client.bottom + buttonHeight + 5;
        SetWindowPos(box, nullptr, 0, 0, newClientWidth + frameWidth, newClientHeight + frameHeight,
                     SWP_NOMOVE | SWP_NOZORDER);
        GetClientRect(box, &client);
        x = 5;
    }
    int top = client.bottom - buttonHeight - 12 - (leaveRoomBelow ? 20 : 0);
    for (int i = 0; i < count; ++i) {
        if (!handles[i])
            continue;
        SetWindowPos(handles[i], nullptr, x, top, width, buttonHeight, SWP_NOZORDER);
        x += width + 8;
    }
}

int AskYesNoCancel(const wchar_t* first, HWND owner, const wchar_t* text, const wchar_t* caption,
                   const wchar_t* second) {
    const LMessageBoxButton buttons[] = {
        {IDYES, first}, {IDNO, second}, {IDCANCEL, L"Cancel"}, {0, nullptr}};
    return ShowCustomMessageBox(owner, text, caption, buttons, CountButtons(buttons),
                                TD_INFORMATION_ICON, MB_YESNOCANCEL | MB_ICONQUESTION, IDYES);
}

static bool AskTwoWay(const wchar_t* first, HWND owner, const wchar_t* text, const wchar_t* caption,
                      const wchar_t* second, PCWSTR icon, UINT type) {
    const LMessageBoxButton buttons[] = {{IDYES, first}, {IDNO, second}, {0, nullptr}};
    return ShowCustomMessageBox(owner, text, caption, buttons, CountButtons(buttons), icon, type,
                                IDYES) == IDYES;
}

bool AskYesNo(const wchar_t* first, HWND owner, const wchar_t* text, const wchar_t* caption,
              const wchar_t* second) {
    return AskTwoWay(first, owner, text, caption, second, TD_INFORMATION_ICON,
                     MB_YESNO | MB_ICONQUESTION);
}

bool AskYesNoWarning(const wchar_t* first, HWND owner, const wchar_t* text, const wchar_t* caption,
                     const wchar_t* second) {
    return AskTwoWay(first, owner, text, caption, second, TD_WARNING_ICON,
                     MB_YESNO | MB_ICONWARNING);
}

bool AskOkCancel(const wchar_t* first, const wchar_t* second, HWND owner, const wchar_t* text,
                 const wchar_t* caption) {
    const LMessageBoxButton buttons[] = {{IDOK, first}, {IDCANCEL, second}, {0, nullptr}};
    return ShowCustomMessageBox(owner, text, caption, buttons, CountButtons(buttons),
                                TD_INFORMATION_ICON, MB_OKCANCEL | MB_ICONQUESTION, IDOK) == IDOK;
}

int ShowOneButtonBox(const wchar_t* buttonCaption, HWND owner, const wchar_t* text,
                     const wchar_t* caption, PCWSTR taskIcon, UINT type) {
    const LMessageBoxButton buttons[] = {{IDOK, buttonCaption}, {0, nullptr}};
    return ShowCustomMessageBox(owner, text, caption, buttons, 1, taskIcon, type, IDOK);
}

int ShowErrorBox(HWND owner, const wchar_t* text, const wchar_t* caption) {
    return ShowOneButtonBox(L"Continue", owner, text, caption, TD_ERROR_ICON, MB_ICONERROR);
}

int ShowErrorMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption) {
    return MessageBoxW(owner, text, caption, MB_TASKMODAL | MB_ICONERROR);
}
