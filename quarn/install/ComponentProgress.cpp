#include "quarn/install/ComponentProgress.h"

#include "quarn/ui/progress/LProgressDialog.h"

namespace {

class WorkDialog : public LProgressDialog {
public:
    WorkDialog(const wchar_t* title, const std::function<int(LJobContext&)>& work)
        : LProgressDialog(title), m_work(work) {}
    void RunJob() override { result = m_work(*this); }

    int result = 2;

private:
    const std::function<int(LJobContext&)>& m_work;
};

} // namespace

int RunInProgressDialog(HWND owner, const wchar_t* title,
                        const std::function<int(LJobContext&)>& work) {
    WorkDialog dialog(title, work);
    dialog.Run(owner);
    return dialog.result;
}

LWaitResult LPumpingJobContext::Sleep(DWORD milliseconds) {
    DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < milliseconds; elapsed = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return kWaitDone;
}
