#pragma once
// The uninstall wizard's second page: why the user uninstalls, sent anonymously to the maker
// when the user agrees. A reason with an info text shows it with a link to the maker's site;
// the others take a comment of at most 300 characters.

#include "quarn/ui/pages/LWizardPage.h"

#include "quarn/base/LString.h"

struct LUninstallReason;

enum UninstallFeedbackControl : int {
    kFeedbackIntroId = 1100,
    kFeedbackNoId = 1101,
    kFeedbackYesId = 1102,
    kFeedbackReasonId = 1103,
    kFeedbackIconId = 1104,
    kFeedbackQuestionId = 1105,
    kFeedbackCommentId = 113, // the prompt add-on's comment box
    kFeedbackInfoId = 1106,
    kFeedbackLinkId = 1107,
};

constexpr int kMaxUninstallCommentLength = 300;
extern const wchar_t kSelectReasonText[];  // "Please select your uninstall reason from ..."
extern const wchar_t kCommentTooLongText[]; // "Your comment cannot exceed 300 characters."

class UninstallFeedbackPage : public LWizardPage {
public:
    // keepInstalled is the wizard's shared flag: "Yes" is preselected once it is false.
    explicit UninstallFeedbackPage(const bool& keepInstalled) : m_keepInstalled(keepInstalled) {}

    void Describe(PROPSHEETPAGEW& descriptor);
    void OnInitDialog() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    bool ValidateOk() override;

private:
    // The chosen row of the reason table, or null for "[Click to select reason]".
    const LUninstallReason* ChosenReason() const;
    void ShowReasonControls();

    const bool& m_keepInstalled;
    LString m_siteAddress;
};
