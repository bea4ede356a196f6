#pragma once
// A multi-way question as a list of command links (a task dialog), or as radio buttons in an
// in-memory dialog where task dialogs are missing; both answer the chosen id or -1.

#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/LWindow.h"

// A choice list ends with an entry whose id is 0 or below.
struct LChoice {
    int id;
    const wchar_t* caption;
    const wchar_t* description; // or null
};

class LChoiceDialog : public LWindow {
public:
    enum {
        kMainInstructionId = 101,
        kContentId = 102,
        kVerificationId = 104,
        kFirstChoiceId = 200,
        kFirstDescriptionId = 300,
        kSeparatorId = 583
    };

    LChoiceDialog(HWND owner, const wchar_t* caption, const wchar_t* mainInstruction,
                  const wchar_t* content, const LChoice* choices, int defaultId,
                  bool useCloseButton);

    // The chosen id; -1 when cancelled, closed or failed.
    int Show();

    void OnInitDialog() override;
    bool ValidateOk() override;
    bool ValidateCancel() override;
    // Called with the dialog's window once it exists (both paths).
    virtual void OnDialogCreated(HWND window);

    bool cancellable = true;
    bool showVerification = false;
    // After Show: whether "Show this dialog again" stayed checked.
    bool verificationChecked = true;

protected:
    int ShowTaskDialog();
    int ShowTemplateDialog();
    int LayoutChoices(int left, int top, int width);
    static HRESULT CALLBACK TaskDialogCallback(HWND window, UINT notification, WPARAM wParam,
                                               LPARAM lParam, LONG_PTR data);
    bool IsChoiceId(int id) const;

    HWND m_owner;
    const wchar_t* m_caption;
    const wchar_t* m_mainInstruction;
    const wchar_t* m_content;
    const LChoice* m_choices;
    int m_choiceCount = 0;
    int m_defaultId;
    int m_result = -1;
    bool m_useCloseButton;
    LFont m_boldFont;
};

// A command link on Windows Vista or later, an auto radio button before.
HWND CreateChoiceButton(LWindow* dialog, int id, const wchar_t* text);
HWND CreateRadioButton(LWindow* dialog, int id, const wchar_t* text);
