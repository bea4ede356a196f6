#pragma once
// The two pages of the like-it survey: the rating page with its command links and the optional
// comment page.

#include "quarn/ui/pages/LWizardPage.h"

extern const wchar_t kSurveyRatingHeader[];
extern const wchar_t kSurveyCommentHeader[];

enum {
    kSurveyRatingTextId = 100,
    kSurveyCommentTextId = 101,
    kSurveyCommentEditId = 102,
    kSurveyLikedId = 112,
    kSurveyDislikedId = 113,
    kSurveyRunAgainId = 114,
    kSurveyAskNextTimeId = 115,
};

// What the pages found out, read after the wizard ended.
struct LikeSurveyState {
    // "Yes" or "No" was chosen: the survey is not asked again.
    bool answered = false;
    // "run it for me again now".
    bool runNow = false;
};

class SurveyRatingPage : public LWizardPage {
public:
    explicit SurveyRatingPage(LikeSurveyState& state) : m_state(state) {}
    ~SurveyRatingPage() override;

    void OnInitDialog() override;
    void OnSetActive() override;
    void OnCommand(WPARAM wParam, UINT notification) override;

private:
    LikeSurveyState& m_state;
    // While the page exists an installer closes the wizard as it closes a running copy.
    HWND m_chainWindow = nullptr;
};

class SurveyCommentPage : public LWizardPage {
public:
    void OnInitDialog() override;
    void OnSetActive() override;
    // Submit: a comment of more than 10 characters goes to the maker.
    bool ValidateOk() override;
};
