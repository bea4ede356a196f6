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
