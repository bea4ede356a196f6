#include "PreviewScript.h"

#include "quarn/report/LPrintPreviewPane.h"

#include <commctrl.h>

namespace {

PreviewScript* g_current = nullptr;

} // namespace

PreviewScript::PreviewScript(std::vector<Step> steps, DWORD timeoutMs)
    : m_steps(std::move(steps)), m_timeout(timeoutMs), m_start(GetTickCount()) {
    g_current = this;
    m_timer = SetTimer(nullptr, 0, 20, Tick);
}

PreviewScript::~PreviewScript() {
    KillTimer(nullptr, m_timer);
    g_current = nullptr;
}

void CALLBACK PreviewScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    PreviewScript* self = g_current;
    // A step that pumps (a screenshot) must not run the next one inside itself.
    if (!self || self->m_busy)
        return;
    self->m_busy = true;
    if (self->m_next < self->m_steps.size() && self->m_steps[self->m_next]())
        ++self->m_next;
    if (!self->Finished() && GetTickCount() - self->m_start > self->m_timeout) {
        self->m_next = self->m_steps.size() + 1;
        if (self->preview)
            PostMessageW(self->preview, WM_COMMAND, IDCANCEL, 0);
    }
    self->m_busy = false;
}

std::wstring StatusPart(HWND preview, int part) {
    HWND bar = FindWindowExW(preview, nullptr, STATUSCLASSNAMEW, nullptr);
    wchar_t text[256] = L"";
    if (bar && LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, WPARAM(part), 0)) < 256)
        SendMessageW(bar, SB_GETTEXTW, WPARAM(part), reinterpret_cast<LPARAM>(text));
    return text;
}

void PressKey(HWND preview, UINT key) {
    PostMessageW(GetDlgItem(preview, kPreviewPaneId), WM_KEYDOWN, key, 1);
}
