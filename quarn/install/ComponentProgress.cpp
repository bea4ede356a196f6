#include "quarn/install/ComponentProgress.h"

#include "quarn/ui/progress/LProgressDialog.h"

#include <shellapi.h>

namespace {

class WorkDialog : public LProgressDialog {
public:
    WorkDialog(const wchar_t* title, const std::function<int(LJobContext&)>& work, int shellIcon)
        : LProgressDialog(title), m_work(work) {
        if (shellIcon < 0)
            return;
        HICON icon = ExtractIconW(GetModuleHandleW(nullptr), L"shell32.dll", shellIcon);
        // ExtractIcon answers 1 for a file without icons.
        if (reinterpret_cast<INT_PTR>(icon) > 1)
            ConstructWithIcon(&icon);
    }
    void RunJob() override { result = m_work(*this); }

    int result = 2;

private:
    const std::function<int(LJobContext&)>& m_work;
};

} // namespace

int RunInProgressDialog(HWND owner, const wchar_t* title,
                        const std::function<int(LJobContext&)>& work, int shellIcon) {
    WorkDialog dialog(title, work, shellIcon);
    dialog.Run(owner);
    return dialog.result;
}

LWaitResult LPumpingJobContext::Sleep(DWORD milliseconds) {
    DWORD start = GetTickCount();
    for (DWORD elapsed = 0; !m_quit && elapsed < milliseconds; elapsed = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
        MSG msg;
        while (!m_quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                m_quit = true;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return m_quit ? kWaitCancelled : kWaitDone;
}
