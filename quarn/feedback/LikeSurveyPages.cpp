#include "quarn/feedback/LikeSurveyPages.h"

#include "quarn/base/LString.h"
#include "quarn/feedback/CommentReport.h"
#include "quarn/feedback/FeedbackPages.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/InstanceWindow.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/LChoiceDialog.h"
#include "quarn/ui/frame/InstanceWindows.h"

#include <commctrl.h>


const wchar_t kSurveyRatingHeader[] = L"You recently downloaded the program Corvane Customer Database";
const wchar_t kSurveyCommentHeader[] =
    L"Please let us know what problems you found or why you didn't like it:";

namespace {

constexpr int kMargin = 7;
constexpr int kTextWidth = 266;
constexpr int kChoiceHeight = 24;

} // namespace

SurveyRatingPage::~SurveyRatingPage() {
    if (m_chainWindow)
        DestroyWindow(m_chainWindow);
}

void SurveyRatingPage::OnInitDialog() {
    // Before the page's first activation, which hands the sheet these buttons.
    SetAllowedButtons(PSWIZB_FINISH);
    CreateInstanceWindow(&m_chainWindow, nullptr, kCorvaneInstance.chainClass);
    // Read once: the survey that the "now" choice started offers to ask next time instead.
    bool startedNow = ReadSettingBool(L"Software", L"ShowSurveyNow", false);
    DeleteSetting(L"Software", L"ShowSurveyNow");
    CreateStatic(kSurveyRatingTextId,
                 L"We'd love to hear about your experience. Help us to improve our products by "
                 L"selecting one of the answers below.");
    MoveControlDlu(kMargin, kSurveyRatingTextId, 2, kTextWidth, 18);
    CreateChoiceButton(this, kSurveyLikedId, L"Yes, I liked Corvane Customer Database.");
    CreateChoiceButton(this, kSurveyDislikedId, L"No, I did not like it or had problems.");
    int last = startedNow ? kSurveyAskNextTimeId : kSurveyRunAgainId;
    CreateChoiceButton(this, last,
                       startedNow ? L"Ask me next time."
                                  : L"I don't remember (run it for me again now).");
    int top = 22;
    const int ids[] = {kSurveyLikedId, kSurveyDislikedId, last};
    for (int id : ids) {
        MoveControlDlu(kMargin, id, top, kTextWidth, kChoiceHeight);
        top += kChoiceHeight + 4;
    }
}

void SurveyRatingPage::OnSetActive() {
    SetWizardFinishText(this, L"Ask Me Later");
    if (HWND cancel = GetDlgItem(GetParent(m_window), IDCANCEL))
        ShowWindow(cancel, SW_HIDE);
    HWND frame = GetWizardFrameWindow(this);
    if (m_chainWindow)
        SetInstanceWindowOwner(m_chainWindow, frame);
    CenterParentOnDesktop(this);
}

void SurveyRatingPage::OnCommand(WPARAM wParam, UINT notification) {
    if (notification != BN_CLICKED) {
        LWizardPage::OnCommand(wParam, notification);
        return;
    }
    HWND sheet = GetParent(m_window);
    switch (LOWORD(wParam)) {
    case kSurveyLikedId: {
        m_state.answered = true;
        LString url;
        BuildLikeItPageUrl(url);
        ShellOpenFile(url.Text());
        PressWizardFinish(this);
        break;
    }
    case kSurveyDislikedId:
        m_state.answered = true;
        SetAllowedButtons(PSWIZB_NEXT);
        SendMessageW(sheet, PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
        if (HWND cancel = GetDlgItem(sheet, IDCANCEL))
            ShowWindow(cancel, SW_SHOW);
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        break;
    case kSurveyRunAgainId:
        m_state.runNow = true;
        PressWizardFinish(this);
        break;
    case kSurveyAskNextTimeId:
        PressWizardFinish(this);
        break;
    default:
        LWizardPage::OnCommand(wParam, notification);
        break;
    }
}

void SurveyCommentPage::OnInitDialog() {
    SetAllowedButtons(PSWIZB_FINISH);
    CreateStatic(kSurveyCommentTextId,
                 L"This is entirely optional but we appreciate all information that helps us to "
                 L"improve our products.");
    MoveControlDlu(kMargin, kSurveyCommentTextId, 2, kTextWidth, 18);
    CreateMultilineEdit(kSurveyCommentEditId);
    SendMessageW(Item(kSurveyCommentEditId), EM_SETLIMITTEXT, 0, 0);
    MoveControlDlu(kMargin, kSurveyCommentEditId, 22, kTextWidth, 86);
}

void SurveyCommentPage::OnSetActive() {
    SetWizardFinishText(this, L"Submit");
    if (IsWindowsVistaOrLater())
        SetWizardCancelText(this, L"I don't want to tell you");
    FocusControl(kSurveyCommentEditId);
}

bool SurveyCommentPage::ValidateOk() {
    LString comment;
    GetControlTextString(kSurveyCommentEditId, &comment);
    SendCommentReport(comment.Text());
    return true;
}
