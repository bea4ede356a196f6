#include "crm/extras/RelatedOfferDialog.h"

#include "crm/extras/RelatedPrograms.h"
#include "crm/extras/RelatedProgramsWizard.h"
#include "crm/extras/RelatedSelectionList.h"
#include "quarn/ui/LWindow.h"

namespace {

constexpr int kOfferTemplate = 63;
constexpr int kAskLaterId = 123;
constexpr int kNoThanksId = 124;
constexpr int kOfferWidth = 345;

class RelatedOfferDialog : public LWindow {
public:
    void OnInitDialog() override {
        int bottom = m_list.Create(this, 7, kOfferWidth);
        // The buttons go below the list and the dialog ends under them.
        MoveControlDlu(kOfferWidth - 7 - 50 - 4 - 60 - 4 - 60, kAskLaterId, bottom, 60, 14);
        MoveControlDlu(kOfferWidth - 7 - 50 - 4 - 60, kNoThanksId, bottom, 60, 14);
        MoveControlDlu(kOfferWidth - 7 - 50, IDOK, bottom, 50, 14);
        RECT client = {0, 0, kOfferWidth, bottom + 21};
        MapDialogRect(m_window, &client);
        RECT frame = client;
        AdjustWindowRectEx(&frame, GetWindowLongW(m_window, GWL_STYLE), FALSE,
                           GetWindowLongW(m_window, GWL_EXSTYLE));
        SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        UpdateControls();
    }
    void UpdateControls() override {
        bool any = m_list.CheckedCount() > 0;
        EnableControl(IDOK, any);
        EnableControl(kAskLaterId, !any);
        EnableControl(kNoThanksId, !any);
    }
    bool ValidateOk() override {
        if (m_list.CheckedCount() == 0)
            return false;
        m_list.RecordChosenRows();
        answer = RelatedOfferAnswer::Accepted;
        return true;
    }
    void OnCommand(WPARAM wParam, UINT notification) override {
        int id = LOWORD(wParam);
        if (m_list.OnCommand(id, notification))
            return;
        if (id == kNoThanksId) {
            answer = RelatedOfferAnswer::NoThanks;
            EndDialog(IDCANCEL);
        } else if (id == kAskLaterId) {
            EndDialog(IDCANCEL);
        }
    }
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        INT_PTR result = 0;
        if (WhiteDialogColors(message, wParam, &result))
            return result;
        return LWindow::WindowProc(message, wParam, lParam);
    }

    RelatedOfferAnswer answer = RelatedOfferAnswer::AskLater;

private:
    RelatedSelectionList m_list;
};

} // namespace

RelatedOfferAnswer ShowRelatedProgramsOffer(HWND owner) {
    ChosenRelatedMask() = 0;
    RelatedOfferDialog dialog;
    RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kOfferTemplate));
    if (dialog.answer == RelatedOfferAnswer::AskLater) {
        SetRelatedRuns(0);
        return dialog.answer;
    }
    SetRelatedRuns(kRelatedRunsNever);
    if (dialog.answer == RelatedOfferAnswer::Accepted && ChosenRelatedMask() != 0)
        RunRelatedInstallWizard(owner);
    return dialog.answer;
}

