#include "quarn/base/TextConvert.h"
#include "quarn/ui/progress/LProgressDialog.h"

#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/DialogTemplate.h"
#include "quarn/ui/TextDrawing.h"
#include "quarn/ui/progress/ProgressControls.h"

#include <commctrl.h>
#include <stdio.h>

namespace {

const int kIconPixels = 32;
const int kWidthDlu = 292;
const int kMarginDlu = 7;
const wchar_t kFooter[] = L"Corvane Customer Database";
const wchar_t kTimeLeftFormat[] = L"%% Complete, Estimated Time Remaining: %.2d:%.2d:%.2d";

int Max(int a, int b) {
    return a > b ? a : b;
}

} // namespace

void LProgressPainter::Draw(const LCanvas& canvas) {
    m_dialog->DrawBackground(canvas);
}

LProgressDialog::LProgressDialog(const wchar_t* title) : m_title(title) {
    m_icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                           IMAGE_ICON, kIconPixels, kIconPixels, 0));
    if (!m_icon) {
        // A program without its own icon 1 (the tests) shows the system's.
        m_icon = LoadIconW(nullptr, IDI_APPLICATION);
        m_ownsIcon = false;
    }
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    m_comInitialised = SUCCEEDED(com);
}

void LProgressDialog::ConstructWithIcon(HICON* icon) {
    m_title = L"Download install-on-demand";
    if (m_icon && m_ownsIcon)
        DestroyIcon(m_icon);
    m_icon = *icon;
    m_ownsIcon = true;
    *icon = nullptr;
}

LProgressDialog::~LProgressDialog() {
    if (m_window)
        Close(GetWindow(m_window, GW_OWNER));
    if (m_taskbar)
        m_taskbar->Release();
    if (m_comInitialised)
        CoUninitialize();
    m_theme.Close();
    if (m_icon && m_ownsIcon)
        DestroyIcon(m_icon);
}

bool LProgressDialog::Open(HWND owner) {
    if (m_window)
        return false;
    m_cancelled = false;
    if (owner)
        EnableWindow(owner, FALSE);
    HGLOBAL block = nullptr;
    HWND window = nullptr;
    if (BuildDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_3DLOOK | DS_SETFONT,
                            &block, 0, 0, nullptr, 0)) {
        auto* dialog = static_cast<DLGTEMPLATE*>(GlobalLock(block));
        window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog, owner,
                                            LWindow::DialogProc, reinterpret_cast<LPARAM>(this));
        GlobalUnlock(block);
        GlobalFree(block);
    }
    if (!window) {
        if (owner)
            EnableWindow(owner, TRUE);
        return false;
    }
    // No close box: only Cancel asks the job to stop.
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) & ~WS_SYSMENU);
    m_taskbarWindow = GetAncestor(owner ? owner : window, GA_ROOT);
    if (m_taskbar) {
        m_taskbar->Release();
        m_taskbar = nullptr;
    }
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                reinterpret_cast<void**>(&m_taskbar))))
        m_taskbar = nullptr;
    else if (FAILED(m_taskbar->HrInit())) {
        m_taskbar->Release();
        m_taskbar = nullptr;
    }
    Layout();
    // The main window's reminders and exit commands wait while the window is open.
    m_busy.emplace();
    return true;
}

void LProgressDialog::Close(HWND owner) {
    // Open disabled the owner: it is enabled again even when the window is already gone (the
    // job or a shutdown destroyed it), or the owner would stay dead to the user.
    if (owner) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
        SetFocus(owner);
    }
    if (m_window)
        DestroyWindow(m_window);
}

void LProgressDialog::Run(HWND owner) {
    if (!Open(owner))
        return;
    RunJob();
    Close(owner);
}

void LProgressDialog::OnInitDialog() {
    SetWindowTextW(m_window, m_title ? m_title : L"");
    m_painter.Attach(this);
    m_painter.SetSolidColor(GetSysColor(COLOR_BTNFACE));
    if (IsWindowsVistaOrLater())
        m_theme.Open(m_window, L"AEROWIZARD");

    const DWORD child = WS_CHILD | WS_VISIBLE;
    HWND icon = CreateChildControl(kProgressIcon, L"Static", L"", child | SS_ICON, 0);
    SendMessageW(icon, STM_SETICON, WPARAM(m_icon), 0);
    CreateChildControl(kProgressStatus1, L"Static", L"", child | SS_NOPREFIX, 0);
    CreateChildControl(kProgressStatus2, L"Static", L"", child | SS_NOPREFIX, 0);
    HWND bar = CreateChildControl(kProgressBar, PROGRESS_CLASSW, L"", child, 0);
    SendMessageW(bar, PBM_SETRANGE32, 0, 100);
    if (m_percentRow) {
        CreateChildControl(kProgressPercent, L"Static", L"", child | SS_RIGHT, 0);
        CreateChildControl(kProgressTimeLeft, L"Static", L"", child, 0);
    }
    CreateChildControl(kProgressSeparator, L"Static", L"", child | SS_ETCHEDHORZ,
                       WS_EX_TRANSPARENT);
    CreateChildControl(kProgressFooter, L"Static", kFooter, child | SS_NOPREFIX, 0);
    CreateButton(IDCANCEL, L"Cancel");

    m_boldFont.CreateFromControl(Item(kProgressStatus1), 1, true, false);
    m_statusFont.CreateFromControl(Item(kProgressStatus1), 1, false, false);
    SetDlgItemFont(m_window, kProgressStatus1, m_boldFont.Handle());
    const int normal[] = {kProgressStatus2, kProgressPercent, kProgressTimeLeft, kProgressFooter,
                          IDCANCEL};
    for (int id : normal)
        if (Item(id))
            SetDlgItemFont(m_window, id, m_statusFont.Handle());
}

int LProgressDialog::MeasureLineHeight(HFONT font, int width) {
    LCanvas canvas;
    canvas.dc = GetDC(m_window);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    int height = MeasureWrappedTextHeight(canvas, L" ", width);
    SelectObject(canvas.dc, old);
    ReleaseDC(m_window, canvas.dc);
    return height;
}

void LProgressDialog::Layout() {
    const int margin = DluToPixelsX(kMarginDlu);
    const int marginY = DluToPixelsY(kMarginDlu);
    const int clientWidth = DluToPixelsX(kWidthDlu);
    const int innerWidth = clientWidth - 2 * margin;
    const int textWidth = innerWidth - margin - kIconPixels;

    int line1 = MeasureLineHeight(m_boldFont.Handle(), textWidth);
    int line2 = MeasureLineHeight(m_statusFont.Handle(), textWidth);
    int gap = DluToPixelsY(2);
    int linesHeight = line1 + gap + line2;
    int top = marginY;
    int iconTop = top;
    int linesTop = top;
    if (linesHeight > kIconPixels)
        iconTop = top + (linesHeight - kIconPixels) / 2;
    MoveControl(kProgressIcon, margin, iconTop, kIconPixels, kIconPixels);
    int textLeft = margin + kIconPixels + margin;
    MoveControl(kProgressStatus1, textLeft, linesTop, textWidth, line1);
    MoveControl(kProgressStatus2, textLeft, linesTop + line1 + gap, textWidth, line2);

    int y = top + Max(kIconPixels, linesHeight) + marginY;
    int barHeight = DluToPixelsY(9);
    MoveControl(kProgressBar, margin, y, innerWidth, barHeight);
    y += barHeight;

    if (m_percentRow) {
        wchar_t timeLeft[128];
        FormatStringW(timeLeft, 128, kTimeLeftFormat, 0, 0, 0);
        SIZE percent = {}, rest = {};
        MeasureDlgItemText(m_window, kProgressPercent, L"100", 0, &percent);
        MeasureDlgItemText(m_window, kProgressTimeLeft, timeLeft, 0, &rest);
        y += DluToPixelsY(4);
        int rowLeft = margin + (innerWidth - percent.cx - rest.cx) / 2;
        int rowHeight = Max(percent.cy, rest.cy);
        MoveControl(kProgressPercent, rowLeft, y, percent.cx, rowHeight);
        MoveControl(kProgressTimeLeft, rowLeft + percent.cx, y, rest.cx, rowHeight);
        y += rowHeight;
    }

    y += marginY;
    MoveControl(kProgressSeparator, 0, y, clientWidth, 1);
    y += 1 + marginY;
    int buttonWidth = DluToPixelsX(60);
    int buttonHeight = DluToPixelsY(16);
    int buttonLeft = clientWidth - margin - buttonWidth;
    MoveControl(IDCANCEL, buttonLeft, y, buttonWidth, buttonHeight);
    int footerLeft = margin;
    MoveControl(kProgressFooter, footerLeft, y + DluToPixelsY(4),
                buttonLeft - footerLeft - DluToPixelsX(4), buttonHeight - DluToPixelsY(4));
    int clientHeight = y + buttonHeight + marginY;

    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, GetWindowLongW(m_window, GWL_STYLE), FALSE,
                       GetWindowLongW(m_window, GWL_EXSTYLE));
    SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterOverOwner();
    ShowWindow(m_window, SW_SHOW);
    UpdateWindow(m_window);
}

void LProgressDialog::CenterOverOwner() {
    RECT dialog;
    GetWindowRect(m_window, &dialog);
    int width = dialog.right - dialog.left;
    int height = dialog.bottom - dialog.top;
    HWND owner = GetWindow(m_window, GW_OWNER);
    RECT around;
    if (owner && !IsIconic(owner))
        GetWindowRect(owner, &around);
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    int x = around.left + (around.right - around.left - width) / 2;
    int y = (around.top + around.bottom) / 2 - height / 2;
    if (y < 0)
        y = 0;
    SetWindowPos(m_window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LProgressDialog::DrawBackground(const LCanvas& canvas) {
    RECT client;
    GetClientRect(m_window, &client);
    LCanvas whole = canvas;
    whole.rect = client;
    if (!m_theme.IsOpen() || !m_theme.drawThemeBackground) {
        FillRectWithColor(whole, GetSysColor(COLOR_BTNFACE));
        return;
    }
    POINT separator = {0, client.bottom};
    GetDlgItemPosition(m_window, kProgressSeparator, &separator);
    RECT content = {0, 0, client.right, separator.y};
    m_theme.drawThemeBackground(m_theme.Theme(), canvas.dc, 3, 0, &content, nullptr);
    FillCanvasRectWithColor(whole, GetSysColor(COLOR_BTNFACE), 0, separator.y, client.right,
                            client.bottom - separator.y);
}

void LProgressDialog::OnDestroy() {
    // The painter's hooks go with the window; Open adds them again.
    while (m_hooks) {
        LMessageHook* next = m_hooks->next;
        delete m_hooks;
        m_hooks = next;
    }
    SetTaskbarState(TBPF_NOPROGRESS);
    m_theme.Close();
    m_cancelled = true;
    m_busy.reset();
}

bool LProgressDialog::ValidateCancel() {
    m_cancelled = true;
    return false;
}

bool LProgressDialog::PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program is ending: leave the quit for the outer loop and stop the job.
            PostQuitMessage(int(msg.wParam));
            m_cancelled = true;
            break;
        }
        if (m_window && IsDialogMessageW(m_window, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return m_cancelled;
}

bool LProgressDialog::IsCancelled() {
    return PumpMessages();
}

LWaitResult LProgressDialog::Sleep(DWORD milliseconds) {
    if (m_cancelled)
        return kWaitCancelled;
    return WaitPumping(*this, nullptr, 0, milliseconds, kWaitDone);
}

LWaitResult LProgressDialog::Wait(HANDLE handle, DWORD milliseconds) {
    if (m_cancelled)
        return kWaitCancelled;
    return WaitPumping(*this, &handle, 1, milliseconds, kWaitFailed);
}

LWaitResult LProgressDialog::WaitMany(const LWaitHandles& handles, DWORD milliseconds) {
    if (m_cancelled)
        return kWaitCancelled;
    return WaitPumping(*this, handles.handles, handles.count, milliseconds, kWaitFailed);
}

void LProgressDialog::SetTaskbarState(TBPFLAG state) {
    if (m_taskbar && m_taskbarWindow)
        m_taskbar->SetProgressState(m_taskbarWindow, state);
}

void LProgressDialog::ShowError(const wchar_t* text) {
    SetTaskbarState(TBPF_ERROR);
    SendToItem(kProgressBar, PBM_SETSTATE, PBST_ERROR, 0);
    MessageBoxW(m_window, text, L"Error", MB_OK | MB_ICONERROR);
}

void LProgressDialog::SetStatus(const wchar_t* text, int line) {
    if (line == 0)
        SetControlText(kProgressStatus1, text);
    else if (line == 1)
        SetControlText(kProgressStatus2, text);
}

void LProgressDialog::SetProgress(double fraction) {
    int percent = SetProgressBarFraction(Item(kProgressBar), fraction);
    if (m_taskbar && m_taskbarWindow)
        m_taskbar->SetProgressValue(m_taskbarWindow, percent, 100);
}

void LProgressDialog::MarqueeOn() {
    SetTaskbarState(TBPF_INDETERMINATE);
    SetProgressBarMarquee(Item(kProgressBar), true);
}

void LProgressDialog::MarqueeOff() {
    SetTaskbarState(TBPF_NOPROGRESS);
    SetProgressBarMarquee(Item(kProgressBar), false);
}
