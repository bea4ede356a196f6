// Prompt texts: grey text in an empty list, cue text in an empty edit, and the list repaint
// on scroll that older systems need.

#include "quarn/base/TextConvert.h"
#include "quarn/ui/ControlAddons.h"
#include "quarn/ui/WindowPropertyMirror.h"

#include <wchar.h>

namespace {

const size_t kPromptChars = 260;

wchar_t* NewPromptBuffer(const wchar_t* text) {
    auto* buffer = new wchar_t[kPromptChars];
    CopyStringW(text ? text : L"", buffer, kPromptChars);
    return buffer;
}

void FreePromptBuffer(HWND control) {
    delete[] static_cast<wchar_t*>(RemovePropW(control, L"PromptTextBuffer"));
}

const wchar_t* PromptText(HWND control) {
    return static_cast<const wchar_t*>(GetPropW(control, L"PromptTextBuffer"));
}

// The prompt's flags and the edit's previous procedure are read on every message of the edit.
bool Flag(HWND control, const wchar_t* name) {
    return GetMirroredProp(control, name) != nullptr;
}

void SetFlag(HWND control, const wchar_t* name, bool on) {
    if (on)
        SetMirroredProp(control, name, reinterpret_cast<HANDLE>(1));
    else
        RemoveMirroredProp(control, name);
}

LRESULT CALLBACK ListPromptProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetMirroredProp(list, L"OldLVWndProc"));
    switch (message) {
    case WM_PAINT: {
        CallWindowProcW(previous, list, message, wParam, lParam);
        const wchar_t* text = PromptText(list);
        if (text && *text && ListView_GetItemCount(list) == 0 && IsWindowEnabled(list)) {
            HDC dc = GetDC(list);
            HGDIOBJ font =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
            SetBkColor(dc, ListView_GetBkColor(list));
            RECT rect;
            GetClientRect(list, &rect);
            rect.top += 28; // below the header
            DrawTextW(dc, text, -1, &rect, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, font);
            ReleaseDC(list, dc);
        }
        return 0;
    }
    case WM_SIZE:
        if (ListView_GetItemCount(list) == 0)
            InvalidateRect(list, nullptr, FALSE);
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if ((header->code == HDN_ITEMCHANGEDW || header->code == HDN_ITEMCHANGEDA) &&
            ListView_GetItemCount(list) == 0)
            InvalidateRect(list, nullptr, FALSE);
        break;
    }
    case WM_HSCROLL:
        InvalidateRect(list, nullptr, TRUE);
        break;
    case WM_DESTROY:
        FreePromptBuffer(list);
        RemoveMirroredProp(list, L"OldLVWndProc");
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        break;
    default:
        break;
    }
    return CallWindowProcW(previous, list, message, wParam, lParam);
}

LRESULT CALLBACK RepaintOnScrollProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(list, L"OldLVVScrollWndProc"));
    if (message == WM_VSCROLL) {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
    } else if (message == WM_DESTROY) {
        RemovePropW(list, L"OldLVVScrollWndProc");
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProcW(previous, list, message, wParam, lParam);
}

// The edit's own text handling, past the prompt subclass.
LRESULT CallEdit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetMirroredProp(edit, L"OldWndProcEditPrompt"));
    return CallWindowProcW(previous, edit, message, wParam, lParam);
}

void ShowPrompt(HWND edit) {
    const wchar_t* text = PromptText(edit);
    if (!text || !*text)
        return;
    SetFlag(edit, L"PromptActive", true);
    CallEdit(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    InvalidateRect(edit, nullptr, TRUE);
}

void RemovePrompt(HWND edit) {
    if (!Flag(edit, L"PromptActive"))
        return;
    SetFlag(edit, L"PromptActive", false);
    CallEdit(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    InvalidateRect(edit, nullptr, TRUE);
}

bool EditIsEmpty(HWND edit) {
    return CallEdit(edit, WM_GETTEXTLENGTH, 0, 0) == 0;
}

void ShowPromptIfEmpty(HWND edit) {
    if (!Flag(edit, L"PromptActive") && EditIsEmpty(edit))
        ShowPrompt(edit);
}

bool IsNavigationKey(WPARAM key) {
    switch (key) {
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK EditPromptProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool active = Flag(edit, L"PromptActive");
    const bool keepWhileFocused = Flag(edit, L"PromptWhenFocused");
    switch (message) {
    case WM_GETTEXT:
        if (active) {
            if (wParam > 0 && lParam)
                reinterpret_cast<wchar_t*>(lParam)[0] = 0;
            return 0;
        }
        break;
    case WM_GETTEXTLENGTH:
        if (active)
            return 0;
        break;
    case WM_SETTEXT: {
        auto* text = reinterpret_cast<const wchar_t*>(lParam);
        bool empty = !text || !*text;
        const wchar_t* prompt = PromptText(edit);
        if (!empty || GetFocus() == edit || !prompt || !*prompt) {
            SetFlag(edit, L"PromptActive", false);
            break;
        }
        ShowPrompt(edit);
        return TRUE;
    }
    case WM_SETFOCUS:
        if (active && !keepWhileFocused) {
            RemovePrompt(edit);
        } else if (active) {
            PostMessageW(edit, EM_SETSEL, 0, 0);
        }
        break;
    case WM_KILLFOCUS: {
        LRESULT result = CallEdit(edit, message, wParam, lParam);
        ShowPromptIfEmpty(edit);
        return result;
    }
    case WM_KEYDOWN:
        if (active && keepWhileFocused && (IsNavigationKey(wParam) || wParam == VK_DELETE))
            return 0;
        break;
    case WM_KEYUP:
        if (keepWhileFocused && wParam == VK_DELETE) {
            // The key-down was kept from the prompt; what Delete left empty shows it again.
            LRESULT result = active ? 0 : CallEdit(edit, message, wParam, lParam);
            ShowPromptIfEmpty(edit);
            return result;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (active && keepWhileFocused && GetFocus() == edit)
            return 0;
        break;
    case WM_CHAR:
        if (keepWhileFocused) {
            RemovePrompt(edit);
            LRESULT result = CallEdit(edit, message, wParam, lParam);
            if (EditIsEmpty(edit))
                ShowPrompt(edit);
            return result;
        }
        break;
    case WM_PASTE:
        if (active)
            RemovePrompt(edit);
        break;
    case WM_CUT:
    case WM_CLEAR: {
        if (active)
            return 0;
        LRESULT result = CallEdit(edit, message, wParam, lParam);
        if (keepWhileFocused || GetFocus() != edit)
            ShowPromptIfEmpty(edit);
        return result;
    }
    case WM_DESTROY: {
        auto previous = reinterpret_cast<WNDPROC>(GetMirroredProp(edit, L"OldWndProcEditPrompt"));
        FreePromptBuffer(edit);
        RemoveMirroredProp(edit, L"PromptActive");
        RemoveMirroredProp(edit, L"PromptWhenFocused");
        RemoveMirroredProp(edit, L"OldWndProcEditPrompt");
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        return CallWindowProcW(previous, edit, message, wParam, lParam);
    }
    default:
        break;
    }
    return CallEdit(edit, message, wParam, lParam);
}

} // namespace

void LWindow::SetListPromptText(int listId, const wchar_t* text) {
    HWND list = Item(listId);
    if (!list)
        return;
    FreePromptBuffer(list);
    SetPropW(list, L"PromptTextBuffer", NewPromptBuffer(text));
    if (!GetMirroredProp(list, L"OldLVWndProc")) {
        SetMirroredProp(list, L"OldLVWndProc",
                        reinterpret_cast<HANDLE>(GetWindowLongPtrW(list, GWLP_WNDPROC)));
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListPromptProc));
    }
    InvalidateRect(list, nullptr, TRUE);
}

void AddRepaintOnScroll(HWND list) {
    if (GetPropW(list, L"OldLVVScrollWndProc"))
        return;
    SetPropW(list, L"OldLVVScrollWndProc",
             reinterpret_cast<HANDLE>(GetWindowLongPtrW(list, GWLP_WNDPROC)));
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RepaintOnScrollProc));
}

void SetEditPromptText(HWND edit, const wchar_t* text, bool keepWhileFocused) {
    if (!edit)
        return;
    if (!GetMirroredProp(edit, L"OldWndProcEditPrompt")) {
        SetMirroredProp(edit, L"OldWndProcEditPrompt",
                        reinterpret_cast<HANDLE>(GetWindowLongPtrW(edit, GWLP_WNDPROC)));
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditPromptProc));
    }
    SetFlag(edit, L"PromptWhenFocused", keepWhileFocused);
    bool wasActive = Flag(edit, L"PromptActive");
    FreePromptBuffer(edit);
    SetPropW(edit, L"PromptTextBuffer", NewPromptBuffer(text));
    if (wasActive || (EditIsEmpty(edit) && (keepWhileFocused || GetFocus() != edit)))
        ShowPrompt(edit);
}

void ChangeEditPromptText(HWND dialog, const wchar_t* text) {
    HWND edit = GetDlgItem(dialog, 113);
    if (!edit || !PromptText(edit))
        return;
    FreePromptBuffer(edit);
    SetPropW(edit, L"PromptTextBuffer", NewPromptBuffer(text));
    if (Flag(edit, L"PromptActive"))
        ShowPrompt(edit);
}

bool IsEditPromptActive(HWND edit) {
    return Flag(edit, L"PromptActive");
}

INT_PTR EditPromptColorHook(LWindow*, WPARAM wParam, LPARAM lParam, LMessageHook* hook) {
    auto edit = reinterpret_cast<HWND>(lParam);
    if (edit != reinterpret_cast<HWND>(hook->argument) || !Flag(edit, L"PromptActive"))
        return 0;
    auto dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, 0x555555);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
}

void BindEditPromptColor(LWindow* window, int editId) {
    window->AddMessageHookWithValue(WM_CTLCOLOREDIT, EditPromptColorHook,
                                    reinterpret_cast<LPARAM>(window->Item(editId)), 0);
}

void LWindow::SetItemPrompt(HWND window, int id, const wchar_t* text) {
    SetEditPromptText(GetDlgItem(window, id), text, false);
}
