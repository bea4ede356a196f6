#pragma once
// Form pages: the form protocol (the browser posts the form in the background and runs the
// JavaScript it gets back), the form's layout with its button rows, and the control writers.
// A control's value is the request parameter named by its id in decimal.

#include "quarn/base/LStringMap.h"
#include "quarn/web/LWebletPage.h"

class LListTable;

// Button ids of the two button rows.
inline constexpr int kTopOkButtonId = 54545;
inline constexpr int kBottomOkButtonId = 54546;
inline constexpr int kTopCancelButtonId = 54547;
inline constexpr int kBottomCancelButtonId = 54548;

struct WebTooltip {
    int controlId;
    const wchar_t* text;
};

class LWebletFormPage : public LWebletPage {
public:
    explicit LWebletFormPage(WebRequest& request);

    // The form protocol: logon requirement, AJAX, show the form, or run the pressed button
    // and answer with JavaScript.
    void Process();

    // Slot 0: the form.
    void Render() override;
    // Slot 6: "window.location = '...';" in the JavaScript answer; a target that is not a page
    // of this server goes to "main" instead.
    void Navigate(const wchar_t* url) override;
    void SetTitle(const wchar_t* title) override;
    // Slots 8 to 12.
    virtual void LoadValues() {}
    virtual bool Save() { return true; }
    virtual void OnCancel() {}
    virtual void WriteBeforeForm() {}
    virtual void WriteButtonRow(const wchar_t* position);

    // Values.
    void SetValue(int controlId, const wchar_t* text);
    void SetCheck(int controlId, bool flag);
    void SetSelectText(int controlId, const wchar_t* text);
    const wchar_t* GetValue(int controlId) const;
    void GetTrimmedValue(int controlId, LString& out) const;
    bool IsChecked(int controlId) const;
    const wchar_t* GetSelectText(int controlId) const;
    void SetTooltips(const WebTooltip* tooltips, size_t count);
    const wchar_t* Tooltip(int controlId) const;
    void SetOkTarget(const wchar_t* page);
    void SetCancelTarget(const wchar_t* page);
    // Marks the control and writes the error script into the JavaScript answer.
    void ShowError(int controlId, const wchar_t* text);
    // A header line (ending in CR LF) for the JavaScript answer, e.g. Set-Cookie; only before
    // the answer has started.
    void AddAnswerHeader(const char* line);
    // Writes the JavaScript answer's header when it has not been written yet.
    void BeginScriptAnswer();
    // Sends UTF-8 script text in the JavaScript answer.
    void SendScript(const char* utf8);

    // Control rows.
    void BeginControlRow(int height, bool fullWidth, int controlId);
    void EndControlRow();
    void WriteTextBox(int controlId, const wchar_t* label, int size = 24);
    void WritePasswordBox(int controlId, const wchar_t* label, int size = 24);
    void WriteEmailBox(int controlId, const wchar_t* label, int size = 27);
    void WriteCheckBox(int controlId, const wchar_t* label);
    // label may be null (full width); extra is written into the select tag.
    void WriteSelect(int controlId, const wchar_t* label, const wchar_t* const* options,
                     size_t count, const wchar_t* extra = L"");
    void WriteTextArea(int controlId, const wchar_t* label, int rows);
    // choices joined by ';'.
    void WriteEditableSelect(int controlId, const wchar_t* label, const wchar_t* choices);
    void WriteTextLine(const wchar_t* text);
    void WriteBoldText(const wchar_t* text);
    void WriteSpacer();
    void WriteHiddenText(const wchar_t* name, const wchar_t* value);
    void WriteHiddenNumber(const wchar_t* name, int value);
    void WriteListTableControl(LListTable& table);
    // A button appended to the current row (record pages).
    void WriteButtonCell(int controlId, const wchar_t* text, const wchar_t* onclick,
                         const wchar_t* tooltip);
    void WriteForgottenPasswordLink();

    // Layout settings.
    void SetButtonTexts(const wchar_t* ok, const wchar_t* cancel);
    void SetTopButtonRow(bool on) { m_topButtonRow = on; }
    void SetCentered(bool on) { m_centered = on; }
    void SetUploadForm(bool on) { m_upload = on; }
    void SetFormWidth(int percent) { m_widthPercent = percent; }
    void SetFocusControl(int controlId) { m_focusControl = controlId; }
    void SetPageMessage(const wchar_t* text) { m_pageMessage.Assign(text); }
    void SetIndent(int level) { m_indent = level; }
    void SetNesting(int depth) { m_depth = depth; }
    void SetCheckBoxBesideButtons(int controlId, const wchar_t* label, bool runsEnableScript);
    void AddEnableScript(const char* utf8);
    bool HasNavigated() const { return m_navigated; }

protected:
    LString m_okText;
    LString m_cancelText;
    LString m_heading;
    LString m_errorText;
    int m_errorControl = 0;

private:
    void WriteInputBox(int controlId, const wchar_t* label, const wchar_t* type, int size);
    void WriteFormStart();
    void WriteHiddenTargets();
    void WriteFormEnd();
    void WriteErrorScript(int controlId, const wchar_t* text);
    void RunPressedButton();

    LStringMap m_tooltips;
    LString m_pageMessage;
    LByteBuffer m_enableScript;
    LByteBuffer m_answerHeaders;
    int m_focusControl = 0;
    int m_checkBoxId = 0;
    LString m_checkBoxLabel;
    bool m_checkBoxRunsEnableScript = false;
    int m_indent = 0;
    int m_depth = 0;
    int m_widthPercent = 0;
    bool m_upload = false;
    bool m_centered = false;
    bool m_topButtonRow = true;
    bool m_navigated = false;
    bool m_submitting = false;
    bool m_answerStarted = false;
};

// The value of a select option: the stored text "$text" selects the option of that text
// (ignoring case), any other value is the index to select. The option index, or -1.
int SelectedOptionIndex(const wchar_t* value, const wchar_t* const* options, size_t count);
