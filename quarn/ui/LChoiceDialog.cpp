#include "quarn/ui/LChoiceDialog.h"

#include "quarn/base/TextConvert.h"

#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/TextDrawing.h"
#include "quarn/ui/WindowPlacement.h"

#include <wchar.h>

namespace {

const wchar_t kVerificationText[] = L"Show this dialog again";

} // namespace

HWND CreateChoiceButton(LWindow* dialog, int id, const wchar_t* text) {
    if (!IsWindowsVistaOrLater())
        return CreateRadioButton(dialog, id, text);
    LButtonArgs args;
    args.style = 0x5001030E;
    return dialog->CreateButton(id, text, args);
}

HWND CreateRadioButton(LWindow* dialog, int id, const wchar_t* text) {
    LButtonArgs args;
    args.style = 0x50010009;
    return dialog->CreateButton(id, text, args);
}

LChoiceDialog::LChoiceDialog(HWND owner, const wchar_t* caption, const wchar_t* mainInstruction,
                             const wchar_t* content, const LChoice* choices, int defaultId,
                             bool useCloseButton)
    : m_owner(owner), m_caption(caption), m_mainInstruction(mainInstruction), m_content(content),
      m_choices(choices), m_defaultId(defaultId), m_useCloseButton(useCloseButton) {
    while (m_choices && m_choices[m_choiceCount].id > 0)
        ++m_choiceCount;
}

void LChoiceDialog::OnDialogCreated(HWND) {}

bool LChoiceDialog::IsChoiceId(int id) const {
    for (int i = 0; i < m_choiceCount; ++i)
        if (m_choices[i].id == id)
            return true;
    return false;
}

int LChoiceDialog::Show() {
    m_result = -1;
    return GetTaskDialogIndirect() ? ShowTaskDialog() : ShowTemplateDialog();
}

HRESULT CALLBACK LChoiceDialog::TaskDialogCallback(HWND window, UINT notification, WPARAM, LPARAM,
                                                   LONG_PTR data) {
    auto* dialog = reinterpret_cast<LChoiceDialog*>(data);
    switch (notification) {
    case TDN_CREATED:
        dialog->OnDialogCreated(window);
        break;
    case TDN_VERIFICATION_CLICKED:
        dialog->verificationChecked = !dialog->verificationChecked;
        break;
    case TDN_HELP:
        dialog->OnHelp();
        break;
    default:
        break;
    }
    return S_OK;
}

int LChoiceDialog::ShowTaskDialog() {
    const int count = m_choiceCount < 32 ? m_choiceCount : 32;
    TASKDIALOG_BUTTON buttons[32];
    wchar_t texts[32][520];
    for (int i = 0; i < count; ++i) {
        const LChoice& choice = m_choices[i];
        if (choice.description && *choice.description)
            FormatStringW(texts[i], 520, L"%s\n%s", choice.caption, choice.description);
        else
            FormatStringW(texts[i], 520, L"%s", choice.caption);
        buttons[i].nButtonID = choice.id;
        buttons[i].pszButtonText = texts[i];
    }
    TASKDIALOGCONFIG config = {};
    config.cbSize = sizeof config;
    config.hwndParent = m_owner;
    config.hInstance = GetModuleHandleW(nullptr);
    config.dwFlags = TDF_USE_COMMAND_LINKS;
    if (cancellable)
        config.dwFlags |= TDF_ALLOW_DIALOG_CANCELLATION;
    if (verificationChecked)
        config.dwFlags |= TDF_VERIFICATION_FLAG_CHECKED;
    if (m_useCloseButton)
        config.dwCommonButtons = TDCBF_CLOSE_BUTTON;
    else if (cancellable)
        config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.pszWindowTitle = m_caption;
    config.pszMainInstruction = m_mainInstruction;
    config.pszContent = m_content;
    config.cButtons = static_cast<UINT>(count);
    config.pButtons = buttons;
    config.nDefaultButton = m_defaultId;
    if (showVerification)
        config.pszVerificationText = kVerificationText;
    config.pfCallback = TaskDialogCallback;
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(this);
    int pressed = 0;
    BOOL verified = verificationChecked;
    if (FAILED(GetTaskDialogIndirect()(&config, &pressed, nullptr, &verified)))
        return -1;
    if (showVerification)
        verificationChecked = verified != FALSE;
    // Cancel, Close and anything that is not a choice mean no choice was made.
    m_result = IsChoiceId(pressed) ? pressed : -1;
    return m_result;
}

int LChoiceDialog::ShowTemplateDialog() {
    return RunTemplateDialog(this, m_owner) ? m_result : -1;
}

// Stacks one radio button per choice with its description below; answers the bottom.
int LChoiceDialog::LayoutChoices(int left, int top, int width) {
    const int radioHeight = DluToPixelsY(10);
    const int indent = DluToPixelsX(12);
    const int descriptionIndent = indent + DluToPixelsX(13);
    for (int i = 0; i < m_choiceCount; ++i) {
        const LChoice& choice = m_choices[i];
        int id = kFirstChoiceId + i;
        CreateRadioButton(this, id, choice.caption);
        MoveControl(id, left + indent, top, width - indent, radioHeight);
        CheckButton(id, choice.id == m_defaultId);
        top += radioHeight;
        if (choice.description && *choice.description) {
            int descriptionId = kFirstDescriptionId + i;
            CreateStatic(descriptionId, choice.description);
            int textWidth = width - descriptionIndent;
            int height =
                MeasureTextHeightForWidth(Item(descriptionId), choice.description, textWidth);
            MoveControl(descriptionId, left + descriptionIndent, top, textWidth, height);
            top += height;
        }
        top += DluToPixelsY(4);
    }
    return top;
}

void LChoiceDialog::OnInitDialog() {
    SetCaption(m_caption, m_window);
    const int margin = DluToPixelsX(7);
    const int gap = DluToPixelsY(7);
    int width = DluToPixelsX(278 - 2 * 7);
    // Widen for the widest radio button: box, text, padding.
    HWND probe = CreateStatic(kMainInstructionId, L"");
    for (int i = 0; i < m_choiceCount; ++i) {
        SIZE size;
        MeasureDlgItemText(m_window, kMainInstructionId, m_choices[i].caption, 0, &size);
        int needed = DluToPixelsX(13) + size.cx + DluToPixelsX(12);
        if (needed > width)
            width = needed;
    }
    m_boldFont.CreateFromControl(probe, 1, true, false);
    SetDlgItemFont(m_window, kMainInstructionId, m_boldFont.Handle());
    SetControlText(kMainInstructionId, m_mainInstruction ? m_mainInstruction : L"");

    int top = gap;
    if (m_mainInstruction && *m_mainInstruction) {
        int height = MeasureDialogItemTextHeight(probe, width);
        MoveControl(kMainInstructionId, margin, top, width, height);
        top += height + gap;
    }
    if (m_content && *m_content) {
        CreateStatic(kContentId, m_content);
        int height = MeasureDialogItemTextHeight(Item(kContentId), width);
        MoveControl(kContentId, margin, top, width, height);
        top += height + gap;
    }
    top = LayoutChoices(margin, top, width) + gap - DluToPixelsY(4);

    CreateChildControl(kSeparatorId, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0);
    MoveControl(kSeparatorId, margin, top, width, 2);
    top += gap;

    CreateDefaultOkCancelButtons(this);
    if (!cancellable)
        DestroyWindow(Item(IDCANCEL));
    LButtonArgs check;
    check.style = WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX | (showVerification ? WS_VISIBLE : 0);
    CreateButton(kVerificationId, kVerificationText, check);
    CheckButton(kVerificationId, verificationChecked);

    const int clientWidth = width + 2 * margin;
    const int buttonHeight = DluToPixelsY(14);
    const int clientHeight = top + buttonHeight + gap;
    LayoutDialogButtons(clientWidth, clientHeight);
    SIZE checkSize;
    MeasureDlgItemText(m_window, kVerificationId, kVerificationText, 0, &checkSize);
    MoveControl(kVerificationId, margin, clientHeight - gap - buttonHeight,
                checkSize.cx + DluToPixelsX(16), buttonHeight);

    RemoveContextHelpStyle(m_window);
    if (!cancellable) {
        LONG style = GetWindowLongW(m_window, GWL_STYLE);
        SetWindowLongW(m_window, GWL_STYLE, (style & ~WS_SYSMENU) | WS_CAPTION | WS_THICKFRAME);
    }
    SetClientSize(m_window, clientWidth, clientHeight);
    CenterWindowOnDesktop(m_window);
    for (int i = 0; i < m_choiceCount; ++i)
        if (m_choices[i].id == m_defaultId)
            FocusControl(kFirstChoiceId + i);
    OnDialogCreated(m_window);
}

bool LChoiceDialog::ValidateOk() {
    m_result = -1;
    for (int i = 0; i < m_choiceCount; ++i)
        if (IsButtonChecked(kFirstChoiceId + i))
            m_result = m_choices[i].id;
    verificationChecked = IsButtonChecked(kVerificationId);
    return true;
}

bool LChoiceDialog::ValidateCancel() {
    if (!cancellable)
        return false;
    verificationChecked = IsButtonChecked(kVerificationId);
    return true;
}
