#include "quarn/ui/LWindow.h"

#include "quarn/settings/Settings.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/DialogTemplate.h"
#include "quarn/ui/GroupBoxes.h"

namespace {

volatile UINT g_dispatchedMessage = 0;
LHelpAddressBuilder g_helpAddressBuilder = nullptr;

// Messages whose answer a dialog procedure returns directly instead of in DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

} // namespace

UINT CurrentDispatchedMessage() {
    return g_dispatchedMessage;
}

LWindow::LWindow() = default;

HWND LWindow::Item(int id) const {
    // Under Wine every GetDlgItem asks the wineserver for all the window's children, and a
    // view's layout and command updates ask for the same controls again and again. A kept
    // handle is answered only while it is still this window's child of that id, which is
    // checked without leaving the process. (A window's children have ids of their own, so the
    // child kept is the one GetDlgItem answers.)
    if (!m_window)
        return nullptr;
    ItemSlot& slot = m_items[unsigned(id) % kItemSlots];
    if (slot.window && slot.id == id && GetAncestor(slot.window, GA_PARENT) == m_window &&
        GetDlgCtrlID(slot.window) == id)
        return slot.window;
    HWND window = GetDlgItem(m_window, id);
    slot = {id, window};
    return window;
}

LRESULT LWindow::SendToItem(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    HWND item = Item(id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}

LWindow::~LWindow() {
    if (m_balloonLoopAlive)
        *m_balloonLoopAlive = false;
    // The window goes first: its WM_DESTROY may still walk the hooks.
    if (m_window && IsWindow(m_window)) {
        HWND window = m_window;
        DestroyWindow(window);
        if (IsWindow(window))
            SetWindowLongPtrW(window, DWLP_USER, 0);
    }
    m_window = nullptr;
    CloseBalloonTip();
    while (m_hooks) {
        LMessageHook* next = m_hooks->next;
        delete m_hooks;
        m_hooks = next;
    }
}

void LWindow::OnInitDialog() {}
void LWindow::OnDestroy() {}
bool LWindow::ValidateOk() {
    return true;
}
bool LWindow::ValidateCancel() {
    return true;
}
void LWindow::OnHelp() {
    OpenHelpTopic(L"index");
}
void LWindow::UpdateControls() {}
void LWindow::OnCommand(WPARAM, UINT) {}
void LWindow::Close() {
    EndDialog(IDCANCEL);
}

void LWindow::EndDialog(INT_PTR result) {
    HWND window = m_window;
    if (!window)
        return;
    OnDestroy();
    // Cleared before the window goes, so its WM_DESTROY no longer reaches this object and
    // OnDestroy runs once.
    m_window = nullptr;
    ::EndDialog(window, result);
}

HMENU LWindow::GetMenu(HWND window) {
    return ::GetMenu(window);
}
bool LWindow::UsesVistaStyle() {
    return false;
}

bool LWindow::PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Whoever runs the outer loop must still see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return true;
        }
        if (!m_window)
            return true;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return false;
}

INT_PTR CALLBACK LWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG && lParam) {
        auto* object = reinterpret_cast<LWindow*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        object->m_window = window;
    }
    auto* object = reinterpret_cast<LWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!object || object->m_window != window)
        return FALSE;
    g_dispatchedMessage = message;
    INT_PTR result = object->WindowProc(message, wParam, lParam);
    g_dispatchedMessage = 0;
    if (result != 0 && result != 1 && !ReturnsResultDirectly(message)) {
        SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
        return TRUE;
    }
    return result;
}

INT_PTR LWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR hooked = DispatchMessageHooks(message, wParam, lParam);
    if (hooked != 0)
        return hooked;
    switch (message) {
    case WM_INITDIALOG:
        m_initialising = true;
        OnInitDialog();
        if (m_window) {
            KeepGroupBoxesBehind(m_window);
            SendMessageW(m_window, WM_THEMECHANGED, 0, 0);
        }
        UpdateControls();
        m_initialising = false;
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (ValidateOk()) {
                EndDialog(IDOK);
                return TRUE;
            }
            UpdateControls();
            return FALSE;
        case IDCANCEL:
            if (ValidateCancel()) {
                EndDialog(IDCANCEL);
                return TRUE;
            }
            UpdateControls();
            return FALSE;
        case IDHELP:
            OnHelp();
            return TRUE;
        default:
            OnCommand(wParam, HIWORD(wParam));
            UpdateControls();
            return FALSE;
        }
    case WM_HELP: {
        auto* info = reinterpret_cast<HELPINFO*>(lParam);
        if (!info || info->iContextType == HELPINFO_MENUITEM)
            EndMenu();
        OnHelp();
        return TRUE;
    }
    case WM_DESTROY:
        CloseBalloonTip();
        OnDestroy();
        m_window = nullptr;
        return FALSE;
    case WM_WINDOWPOSCHANGING:
    case WM_SIZING:
    case WM_MOVING:
        PositionBalloonTip();
        return FALSE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        // Child pages take their parent's background; owned top-level windows keep their own.
        HWND parent = GetParent(m_window);
        if (!GetWindow(m_window, GW_OWNER) && parent &&
            (GetWindowLongW(m_window, GWL_STYLE) & WS_CHILD))
            return static_cast<INT_PTR>(SendMessageW(parent, message, wParam, lParam));
        return FALSE;
    }
    default:
        return FALSE;
    }
}

LMessageHook* LWindow::AddMessageHook(UINT message, LMessageHookCallback callback, LPARAM argument,
                                      LPARAM value, void* object) {
    auto* hook = new LMessageHook{nullptr, message, callback, argument, value, object};
    LMessageHook** tail = &m_hooks;
    while (*tail)
        tail = &(*tail)->next;
    *tail = hook;
    return hook;
}

LMessageHook* LWindow::AddMessageHookWithValue(UINT message, LMessageHookCallback callback,
                                               LPARAM argument, LPARAM value) {
    return AddMessageHook(message, callback, argument, value, nullptr);
}

LMessageHook* LWindow::AddMessageHookSimple(UINT message, LMessageHookCallback callback,
                                            void* object) {
    return AddMessageHook(message, callback, 0, 0, object);
}

bool LWindow::RemoveMessageHook(UINT message, LMessageHookCallback callback,
                                const LPARAM* argument) {
    for (LMessageHook** link = &m_hooks; *link; link = &(*link)->next) {
        LMessageHook* hook = *link;
        if (hook->message == message && hook->callback == callback &&
            (!argument || hook->argument == *argument)) {
            *link = hook->next;
            delete hook;
            return true;
        }
    }
    return false;
}

bool LWindow::HasMessageHook(UINT message, LMessageHookCallback callback, LPARAM argument) const {
    for (LMessageHook* hook = m_hooks; hook; hook = hook->next) {
        if (hook->message == message && hook->callback == callback && hook->argument == argument)
            return true;
    }
    return false;
}

INT_PTR LWindow::DispatchMessageHooks(UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR remembered = 0;
    for (LMessageHook* hook = m_hooks; hook;) {
        // A callback may remove its own node; take the next one first.
        LMessageHook* next = hook->next;
        if (hook->message == message) {
            INT_PTR result = hook->callback(this, wParam, lParam, hook);
            if (result == 1)
                return remembered ? remembered : 1;
            if (result != 0)
                remembered = result;
        }
        hook = next;
    }
    return remembered;
}

void LModelessDialog::Close() {
    if (m_window)
        DestroyWindow(m_window);
}

void LModelessDialog::EndDialog(INT_PTR) {
    Close();
}

bool RunResourceDialog(LWindow* object, HWND owner, const wchar_t* templateName) {
    INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), templateName, owner,
                                     LWindow::DialogProc, reinterpret_cast<LPARAM>(object));
    return result == IDOK;
}

INT_PTR RunTemplateDialogResult(LWindow* object, HWND owner, DWORD style, DWORD exStyle) {
    HGLOBAL block = nullptr;
    if (!BuildDialogTemplate(style, &block, 0, 0, nullptr, exStyle))
        return -1;
    auto* dialog = static_cast<DLGTEMPLATE*>(GlobalLock(block));
    INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog, owner,
                                             LWindow::DialogProc, reinterpret_cast<LPARAM>(object));
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

bool RunTemplateDialog(LWindow* object, HWND owner) {
    const DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                        DS_CONTEXTHELP | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT;
    return RunTemplateDialogResult(object, owner, style, WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP) ==
           IDOK;
}

void SetHelpAddressBuilder(LHelpAddressBuilder builder) {
    g_helpAddressBuilder = builder;
}

void OpenHelpTopic(const wchar_t* topic) {
    WriteMachineSettingInt(L"Software", L"HelpOpens",
                           ReadMachineSettingInt(L"Software", L"HelpOpens", 0) + 1);
    wchar_t address[2084] = L"";
    if (g_helpAddressBuilder)
        g_helpAddressBuilder(topic, address);
    if (address[0])
        ShellOpenFile(address);
}
