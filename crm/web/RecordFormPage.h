#pragma once
// The common part of the five web record pages: the business and the record of the request,
// the targets, title, navigation and buttons, loading fields into controls and storing them
// back, and the save sequence (checks, the record, then what the page keeps beside it).
//
// A save writes only the fields whose controls the user changed: the form carries, in the
// hidden control "shownValues", the values it was shown with, and a control whose submitted
// value equals its shown value leaves its field alone. So a desktop edit of another field of
// the same record, or of the same field while the page was open, survives the web save.

#include "crm/business/BusinessOptions.h"
#include "quarn/base/LStringMap.h"
#include "quarn/store/LRecord.h"
#include "quarn/web/LWebletFormPage.h"

struct ChoiceList;
class LStringList;

struct RecordPageSpec {
    const wchar_t* table;
    const wchar_t* listTarget; // the OK target (also the cancel target when setsCancelTarget)
    bool setsCancelTarget;
    const wchar_t* newTitle;
    const wchar_t* helpPage;
};

// How a control's value maps to its field: Text as it is; Trimmed without blanks at both
// ends; Check "1" or "0"; Select the chosen text; Number the integer of the trimmed text.
enum class FieldKind { Text, Trimmed, Check, Select, Number };

struct FieldBinding {
    int controlId;
    const wchar_t* field;
    FieldKind kind;
};

inline constexpr wchar_t kShownValuesControl[] = L"shownValues";
inline constexpr wchar_t kRecordSaveFailedText[] =
    L"The record could not be saved. Please try again.";

class RecordFormPage : public LWebletFormPage {
public:
    RecordFormPage(WebRequest& request, const RecordPageSpec& spec);

    // The logon and rights check, then the body (pages that read it themselves), then the
    // business, the record and everything that depends on the request's parameters.
    bool RequireLogon() override;
    // Viewers change nothing; else the checks, the record, then SaveRelated.
    bool Save() override;

    bool IsViewerPage() const { return m_viewer; }
    const BusinessOptions& Business() const { return m_business; }

    // A control shown with a value, remembered as shown.
    void ShowValue(int controlId, const wchar_t* value);
    void ShowSelectText(int controlId, const wchar_t* text);
    void ShowCheck(int controlId, bool flag);
    // Remembers a value as shown without setting the control (the related rows).
    void Remember(int controlId, const wchar_t* value);
    // True when the submitted value differs from the value the form was shown with (always
    // for a new record, and for a control the form did not show).
    bool Changed(int controlId, FieldKind kind) const;
    // The value as it goes into the field.
    void GetFieldValue(int controlId, FieldKind kind, LString& out) const;
    // The shown value of a control, or null when the form did not show it.
    const wchar_t* ShownValue(int controlId) const;
    // The submitted text differs from the shown one, or the form did not show the control.
    bool ValueDiffers(int controlId) const;

    // A select of the choices with an empty first entry; a stored text that is not among them
    // is offered too, so that saving the page keeps it.
    void WriteChoiceSelect(int controlId, const wchar_t* label, const ChoiceList& choices);
    void WriteNameSelect(int controlId, const wchar_t* label, const LStringList& names);

protected:
    // Reads the request body when the page does so itself; false when the connection has to
    // close (the answer, if any, is sent).
    virtual bool ReadRequestBody() { return true; }
    virtual void GetRecordName(const LRecord& record, wchar_t* out) = 0;
    // The control that shows a failed save of the record.
    virtual int NameControl() const { return 101; }
    virtual bool CheckValues() = 0;
    virtual void StoreValues(LRecord& record) = 0;
    virtual void SaveRelated(LRecord& /*record*/) {}
    // Brings fields written by older versions into today's form, in memory only: showing a
    // record never writes it; the next save of the page stores the result.
    virtual void JoinOlderFields(LRecord& /*record*/) {}

    void LoadFields(const FieldBinding* fields, size_t count);
    // Each field whose control changed.
    void StoreFields(LRecord& record, const FieldBinding* fields, size_t count) const;
    // An editable select (a text box with the names as choices; empty names are skipped).
    void WriteEditableNames(int controlId, const wchar_t* label, const LStringList& names);
    void WriteEditableChoices(int controlId, const wchar_t* label, const ChoiceList& choices);
    // The hidden control "id" with the record id.
    void WriteRecordId();
    // A salesperson or owner typed into the control joins the own company's contacts.
    void AddSalesperson(int controlId);
    // The checks of an e-mail control and of a number control that may be empty: only a
    // changed value is checked; a failure shows the message at the control.
    bool CheckEmailControl(int controlId);
    bool CheckOptionalNumber(int controlId, const wchar_t* message);
    // The hidden control with the shown values; the last control of the body.
    void WriteShownValues();

    const RecordPageSpec& m_spec;
    BusinessOptions m_business;
    wchar_t m_folder[260] = {};
    // The existing record named by "id" (open while m_exists), else unbound.
    LRecord m_record;
    bool m_exists = false;
    bool m_viewer = true;
    bool m_readsOwnBody = false;

private:
    void Prepare();

    LStringMap m_shown;
    bool m_hasShown = false;
};

// The control id as decimal text (the request parameter's name).
void ControlIdText(int controlId, wchar_t* out16);
// Another record of the folder than selfId has exactly this name.
bool AnotherRecordHasName(const wchar_t* folder, const wchar_t* selfId,
                          void (*nameOf)(const LRecord&, wchar_t*), const wchar_t* name);
