#include "crm/extras/RelatedProgramsWizard.h"

#include "crm/extras/RelatedInstallJob.h"
#include "crm/extras/RelatedPrograms.h"
#include "crm/extras/RelatedSelectionList.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/pages/WizardSheet.h"
#include "quarn/ui/progress/LProgressPage.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kWizardTitle[] = L"Optional Programs and Extras";
constexpr int kStatus1Id = 200;
constexpr int kStatus2Id = 201;
constexpr int kProgressBarId = 202;

int PageWidth() {
    return IsWindowsVistaOrLater() ? 325 : 347;
}

class RelatedSelectionPage : public LWizardPage {
public:
    void OnInitDialog() override {
        m_list.Create(this, 0, PageWidth());
    }
    void OnSetActive() override { UpdateButtons(); }
    void OnCommand(WPARAM wParam, UINT notification) override {
        if (m_list.OnCommand(LOWORD(wParam), notification))
            UpdateButtons();
    }
    bool ValidateOk() override {
        if (m_list.CheckedCount() == 0)
            return true; // Finish: nothing to install
        SetRelatedRuns(kRelatedRunsNever);
        m_list.RecordChosenRows();
        return true;
    }
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        INT_PTR result = 0;
        if (WhiteDialogColors(message, wParam, &result))
            return result;
        return LWizardPage::WindowProc(message, wParam, lParam);
    }

private:
    void UpdateButtons() {
        m_allowedButtons = m_list.CheckedCount() > 0 ? PSWIZB_NEXT : PSWIZB_FINISH;
        PostMessageW(GetParent(m_window), PSM_SETWIZBUTTONS, 0, m_allowedButtons);
    }

    RelatedSelectionList m_list;
};

class RelatedInstallingPage : public LProgressPage {
public:
    RelatedInstallingPage() : LProgressPage(kStatus1Id, kStatus2Id, 0, kProgressBarId) {}

    void OnInitDialog() override {
        CreateStatic(kStatus1Id, L"");
        CreateStatic(kStatus2Id, L"");
        CreateChildControl(kProgressBarId, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0);
        int width = PageWidth() - 14;
        MoveControlDlu(7, kStatus1Id, 10, width, 10);
        MoveControlDlu(7, kStatus2Id, 24, width, 10);
        MoveControlDlu(7, kProgressBarId, 40, width, 12);
    }
    void OnSetActive() override {
        m_allowedButtons = 0;
        LProgressPage::OnSetActive();
    }
    void RunJob() override {
        RelatedInstallOutcome outcome =
            InstallChosenRelatedPrograms(*this, GetWizardFrameWindow(this), false);
        if (outcome.cancelled || !m_window)
            return;
        SetProgress(1.0);
        m_allowedButtons = PSWIZB_FINISH;
        PostMessageW(GetParent(m_window), PSM_SETWIZBUTTONS, 0, PSWIZB_FINISH);
        PressWizardFinish(this);
    }
};

void RunPages(HWND owner, RelatedSelectionPage* selection, RelatedInstallingPage* installing) {
    LPageDescriptors descriptors;
    int height = CountRelatedProgramsToOffer() < 4 ? 167 : 202;
    if (selection)
        AddWizardPage(selection, &descriptors, kWizardTitle, L"Optional useful programs and utilities",
                      PageWidth(), height);
    AddWizardPage(installing, &descriptors, L"Installing Related Programs",
                  L"Please wait while setup installs the selected related programs on your "
                  L"computer.",
                  PageWidth(), height);
    RunWizardSheet(owner, descriptors.pages, descriptors.count, kWizardTitle);
}

} // namespace

void RunRelatedProgramsWizard(HWND owner) {
    ChosenRelatedMask() = 0;
    RelatedSelectionPage selection;
    RelatedInstallingPage installing;
    RunPages(owner, &selection, &installing);
}

void RunRelatedInstallWizard(HWND owner) {
    RelatedInstallingPage installing;
    RunPages(owner, nullptr, &installing);
}
