#include "quarn/web/LWebletFormPage.h"

#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/web/HttpAnswers.h"
#include "quarn/web/LListTable.h"
#include "quarn/web/WebRequest.h"
#include "quarn/web/WebScriptText.h"

#include <cwchar>

namespace {

const char kPlainAnswerStart[] = "HTTP/1.1 200 OK\r\nConnection: close\r\nCache-Control: "
                                 "no-cache\r\nContent-Type: text/plain\r\n" HTTP_NOSNIFF_LINE;
const char kDisableSubmitsScript[] =
    "function DisableSubmits(bDisable) {submits = document.getElementsByName('submit');for (i = "
    "0; i < submits.length; i++) {submits[i].disabled = bDisable;}}";
const char kGetOffsetScript[] =
    "function getOffset(element) {var x = 0;var y = 0;while (element && "
    "!isNaN(element.offsetLeft) && !isNaN(element.offsetTop)) {x += element.offsetLeft;y += "
    "element.offsetTop;element = element.offsetParent;};return {top: y, left: x};}\n";
const char kButtonStyle[] = "style='font-family: Arial,sans-serif; font-size: 10pt;'";

// The error row: the previous one removed, the text (each line break a <br>) in a new row
// before the control's row, and the control focused.
const char kErrorScriptStart[] =
    "(function() {var old = document.getElementById('invalidTag');if (old) {var r = "
    "old;while (r && r.tagName != 'TR') r = r.parentNode;if (r) r.parentNode.removeChild(r);}"
    "var c = document.getElementById('";
const char kErrorScriptMiddle[] =
    "');if (!c) return;var row = c;while (row && row.tagName != 'TR') row = row.parentNode;"
    "var tr = document.createElement('tr');var td = document.createElement('td');td.colSpan = "
    "2;var d = document.createElement('div');d.id = 'invalidTag';d.style.color = '#a00000';"
    "var lines = '";
const char kErrorScriptEnd[] =
    "'.replace(/\\r/g, '').split('\\n');for (var i = 0; i < lines.length; i++) {if (i) "
    "d.appendChild(document.createElement('br'));d.appendChild(document.createTextNode("
    "lines[i]));}td.appendChild(d);tr.appendChild(td);if (row) "
    "row.parentNode.insertBefore(tr, row);c.focus();})();\nwindow.scroll(0,0);\n";

void IdText(int id, wchar_t* out16) {
    FormatStringW(out16, 16, L"%d", id);
}

} // namespace

int SelectedOptionIndex(const wchar_t* value, const wchar_t* const* options, size_t count) {
    if (!value || !*value)
        return -1;
    if (value[0] == L'$') {
        for (size_t i = 0; i < count; ++i)
            if (_wcsicmp(options[i], value + 1) == 0)
                return static_cast<int>(i);
        return -1;
    }
    return static_cast<int>(wcstol(value, nullptr, 10));
}

LWebletFormPage::LWebletFormPage(WebRequest& request)
    : LWebletPage(request), m_okText(L"  OK  "), m_cancelText(L"Cancel") {
    LByteBuffer submit;
    submit.AppendText("function CmSubmit() {window.onbeforeunload = null;DisableSubmits(true);"
                      "SimpleAjaxCall('");
    AppendScriptString(submit, request.pageName);
    submit.AppendText("', GetParams('dialogform') + 'submit=' + "
                      "encodeURIComponent(document.pressed || ''), HandleAjaxJSReturn, "
                      "function() { DisableSubmits(false); }, function() { "
                      "DisableSubmits(false); }, 1200000);return false;}");
    AddScript(submit.Text());
    AddScript(kDisableSubmitsScript);
}

void LWebletFormPage::SetTitle(const wchar_t* title) {
    m_heading.Assign(title);
    LWebletPage::SetTitle(title);
}

void LWebletFormPage::SetButtonTexts(const wchar_t* ok, const wchar_t* cancel) {
    m_okText.Assign(ok);
    m_cancelText.Assign(cancel);
}

void LWebletFormPage::SetCheckBoxBesideButtons(int controlId, const wchar_t* label,
                                               bool runsEnableScript) {
    m_checkBoxId = controlId;
    m_checkBoxLabel.Assign(label);
    m_checkBoxRunsEnableScript = runsEnableScript;
}

void LWebletFormPage::AddEnableScript(const char* utf8) {
    m_enableScript.AppendText(utf8);
}

void LWebletFormPage::SetValue(int controlId, const wchar_t* text) {
    wchar_t id[16];
    IdText(controlId, id);
    m_request.parameters.Set(id, text);
}

void LWebletFormPage::SetCheck(int controlId, bool flag) {
    SetValue(controlId, flag ? L"1" : L"");
}

void LWebletFormPage::SetSelectText(int controlId, const wchar_t* text) {
    LString value(L"$");
    value.Append(text);
    SetValue(controlId, value.Text());
}

const wchar_t* LWebletFormPage::GetValue(int controlId) const {
    wchar_t id[16];
    IdText(controlId, id);
    return m_request.parameters.Get(id, L"");
}

void LWebletFormPage::GetTrimmedValue(int controlId, LString& out) const {
    out.Assign(GetValue(controlId));
    if (out.Buffer())
        out.Truncate(TrimSpaces(out.Buffer()));
}

bool LWebletFormPage::IsChecked(int controlId) const {
    return GetValue(controlId)[0] != 0;
}

const wchar_t* LWebletFormPage::GetSelectText(int controlId) const {
    const wchar_t* value = GetValue(controlId);
    const wchar_t* dollar = wcschr(value, L'$');
    return dollar ? dollar + 1 : L"";
}

void LWebletFormPage::SetTooltips(const WebTooltip* tooltips, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        wchar_t id[16];
        IdText(tooltips[i].controlId, id);
        m_tooltips.Set(id, tooltips[i].text);
    }
}

const wchar_t* LWebletFormPage::Tooltip(int controlId) const {
    wchar_t id[16];
    IdText(controlId, id);
    return m_tooltips.Get(id, L"");
}

void LWebletFormPage::SetOkTarget(const wchar_t* page) {
    if (!m_request.parameters.Has(L"onok"))
        m_request.parameters.Set(L"onok", page);
}

void LWebletFormPage::SetCancelTarget(const wchar_t* page) {
    if (!m_request.parameters.Has(L"oncancel"))
        m_request.parameters.Set(L"oncancel", page);
}

void LWebletFormPage::AddAnswerHeader(const char* line) {
    if (!m_answerStarted)
        m_answerHeaders.AppendText(line);
}

void LWebletFormPage::BeginScriptAnswer() {
    if (m_answerStarted)
        return;
    m_answerStarted = true;
    LByteBuffer header;
    header.AppendText(kPlainAnswerStart);
    header.AppendText(m_answerHeaders.Text());
    header.AppendText("\r\n");
    m_request.SendConstant(header.Text());
}

void LWebletFormPage::SendScript(const char* utf8) {
    BeginScriptAnswer();
    m_request.Send(utf8);
}

void LWebletFormPage::Process() {
    if (!RequireLogon())
        return;
    if (IsAjaxRequest()) {
        AnswerAjax();
        return;
    }
    if (!*m_request.parameters.Get(L"submit", L"") &&
        !*m_request.parameters.Get(L"submitdef", L"")) {
        LoadValues();
        Render();
        return;
    }
    RunPressedButton();
    BeginScriptAnswer();
}

void LWebletFormPage::RunPressedButton() {
    const wchar_t* pressed = m_request.parameters.Get(L"submit", L"");
    if (!*pressed)
        pressed = m_request.parameters.Get(L"submitdef", L"");
    const wchar_t* target;
    if (!m_okText.IsEmpty() && wcscmp(pressed, m_okText.Text()) == 0) {
        m_submitting = true;
        if (!Save()) {
            if (!m_navigated)
                SendScript("DisableSubmits(false);");
            return;
        }
        target = L"onok";
    } else if (!m_cancelText.IsEmpty() && wcscmp(pressed, m_cancelText.Text()) == 0) {
        m_submitting = true;
        OnCancel();
        target = L"oncancel";
    } else {
        return;
    }
    if (!m_navigated) {
        LString url(m_request.parameters.Get(target, L""));
        Navigate(url.Text());
    }
}

void LWebletFormPage::Navigate(const wchar_t* url) {
    LByteBuffer script;
    script.AppendText("window.location = '");
    AppendScriptString(script, LocalPageTargetOr(url, L"main"));
    script.AppendText("';\n");
    SendScript(script.Text());
    if (m_submitting)
        m_navigated = true;
}

void LWebletFormPage::ShowError(int controlId, const wchar_t* text) {
    m_errorControl = controlId;
    m_focusControl = controlId;
    m_errorText.Assign(text);
    LByteBuffer script;
    script.AppendText(kErrorScriptStart);
    script.AppendFormat("%d", controlId);
    script.AppendText(kErrorScriptMiddle);
    AppendScriptString(script, text);
    script.AppendText(kErrorScriptEnd);
    SendScript(script.Text());
}

void LWebletFormPage::WriteButtonRow(const wchar_t* position) {
    bool top = wcscmp(position, L"top") == 0;
    if (m_okText.IsEmpty() && m_cancelText.IsEmpty()) {
        m_request.SendConstant(top ? "<td style='text-align:left;'></td>"
                                   : "<tr><td colspan=2 style='text-align:left;'>");
        return;
    }
    if (!top || m_heading.IsEmpty())
        m_request.SendConstant("<tr>");
    if (m_checkBoxId) {
        m_request.Printf(L"<td style='font-size:x-small;'><label style='vertical-align: "
                         L"middle;'><input type=checkbox title='%H' id=%d%s name=%d%s%s "
                         L"style='vertical-align: middle;'/>%H</label></td><td "
                         L"style='text-align:right;'>",
                         Tooltip(m_checkBoxId), m_checkBoxId, position, m_checkBoxId,
                         IsChecked(m_checkBoxId) ? L" checked" : L"",
                         m_checkBoxRunsEnableScript ? L" onclick=enablectls()" : L"",
                         m_checkBoxLabel.Text());
    } else {
        m_request.SendConstant(top && !m_heading.IsEmpty() ? "<td align=right>"
                                                           : "<td colspan=2 align=right>");
    }
    if (!m_okText.IsEmpty()) {
        m_request.Printf(L"<input type=submit name=submit value='%H' id=%d "
                         L"onclick='document.pressed=this.value' %S>",
                         m_okText.Text(), top ? kTopOkButtonId : kBottomOkButtonId, kButtonStyle);
        if (!top)
            m_request.Printf(L"<input type=hidden name=submitdef value='%H'>", m_okText.Text());
    }
    if (!m_cancelText.IsEmpty())
        m_request.Printf(L"&nbsp;<input type=submit name=submit value='%H' id=%d onclick='%s' %S>",
                         m_cancelText.Text(), top ? kTopCancelButtonId : kBottomCancelButtonId,
                         m_upload ? L"document.pressed=this.value; cancelUpload();"
                                  : L"document.pressed=this.value",
                         kButtonStyle);
    if (top)
        m_request.SendConstant(m_heading.IsEmpty() ? "</td></tr>" : "</td>");
}

void LWebletFormPage::WriteFormStart() {
    if (m_centered)
        m_request.SendConstant("<div class=centerwrapper>");
    m_request.Printf(L"<table id=dialogcontainer border=0%s><tr><td>",
                     m_centered ? L" style='margin:auto; text-align:left'" : L"");
    m_request.Printf(L"<form id=dialogform action='%H' method=post style='width:100%%'",
                     m_request.pageName);
    if (m_upload)
        m_request.SendConstant(" enctype='multipart/form-data' target=uploadIFrame "
                               "onsubmit='return (startUpload());'>");
    else
        m_request.SendConstant(" onsubmit='return (CmSubmit())'>");
    if (m_widthPercent > 0)
        m_request.Printf(L"<table id=controltable style='border:#bbbbbb 1px solid; width:%d%%'>",
                         m_widthPercent);
    else
        m_request.SendConstant("<table id=controltable style='border:#bbbbbb 1px solid; "
                               "width:auto'>");
    if (!m_heading.IsEmpty())
        m_request.Printf(L"<tr class=dc><td%s>%H</td>", m_topButtonRow ? L"" : L" colspan=2",
                         m_heading.Text());
    if (m_topButtonRow)
        WriteButtonRow(L"top");
    else if (!m_heading.IsEmpty())
        m_request.SendConstant("</tr>");
    m_request.Printf(L"<tr style='background-color:#fbfbfb;'><td colspan=2 style='%sborder-bottom: "
                     L"1px solid #bbbbbb;'><table border=0>",
                     m_topButtonRow && m_heading.IsEmpty() ? L"border-top: 1px solid #bbbbbb; "
                                                           : L"");
}

void LWebletFormPage::WriteHiddenTargets() {
    LString onok;
    if (m_request.parameters.Has(L"onok"))
        onok.Assign(m_request.parameters.Get(L"onok"));
    else
        LocalTargetFromReferer(m_request, L"main", onok);
    m_request.Printf(L"<input type=hidden name=onok value='%H'>", onok.Text());
    m_request.Printf(L"<input type=hidden name=oncancel value='%H'>",
                     m_request.parameters.Get(L"oncancel", onok.Text()));
}

void LWebletFormPage::WriteFormEnd() {
    m_request.SendConstant("</td></tr></table></form></td></tr></table>");
    if (m_centered)
        m_request.SendConstant("</div>");
    if (m_enableScript.Length() > 0) {
        LByteBuffer script;
        script.AppendFormat("function enablectls() {%s\n}\nLAddEventListener(window, 'onload', "
                            "enablectls);",
                            m_enableScript.Text());
        AddScript(script.Text());
    }
    if (m_focusControl) {
        LByteBuffer script;
        script.AppendFormat("LAddEventListener(window, 'onload', function() "
                            "{setTimeout('document.getElementById(%d).focus();', 1)});",
                            m_focusControl);
        AddScript(script.Text());
    }
    if (m_upload)
        m_request.SendConstant("<iframe id=uploadIFrame name=uploadIFrame onload=uploadDone()  "
                               "height=1 width=1 style='visibility:hidden;'></iframe>");
}

void LWebletFormPage::Render() {
    WriteHead();
    IncludeScriptFile(L"ajax.js");
    if (m_upload) {
        AddScript(kGetOffsetScript);
        IncludeScriptFile(L"postfile.js");
    }
    WriteBeforeForm();
    if (!m_pageMessage.IsEmpty())
        m_request.Printf(L"<div%s style='color:#a00000; font-weight:bold; padding:0px "
                         L"12px;'>%H</div><br>",
                         m_centered ? L" class=centerwrapper" : L"", m_pageMessage.Text());
    WriteFormStart();
    WriteBody();
    m_request.SendConstant("</table></td></tr>");
    WriteButtonRow(L"bottom");
    WriteHiddenTargets();
    WriteFormEnd();
    WriteAjaxControlScripts();
    WritePageScript();
    WriteFooter(m_request);
}

void LWebletFormPage::BeginControlRow(int height, bool fullWidth, int controlId) {
    if (m_depth < 2) {
        if (controlId && controlId == m_errorControl && !m_errorText.IsEmpty()) {
            m_request.Printf(L"<tr><td colspan=2><font color=#a00000>%H</font></td></tr>",
                             m_errorText.Text());
            m_request.SendConstant(fullWidth ? "<tr bgcolor=#ffe0e0><td colspan=2>" : "<tr><td>");
        } else if (height > 0) {
            m_request.Printf(fullWidth ? L"<tr><td colspan=2 height=%d>" : L"<tr><td height=%d>",
                             height);
        } else {
            m_request.SendConstant(fullWidth ? "<tr><td colspan=2>" : "<tr><td>");
        }
        for (int i = 0; i < m_indent; ++i)
            m_request.SendConstant("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    } else if (height > 0) {
        m_request.Printf(fullWidth ? L"<td colspan=2 height=%d>" : L"<td height=%d>", height);
    } else {
        m_request.SendConstant(fullWidth ? "<td colspan=2>" : "<td>");
    }
    if (m_depth > 0)
        ++m_depth;
}

void LWebletFormPage::EndControlRow() {
    m_request.SendConstant(m_depth == 0 ? "</td></tr>" : "</td>");
}

void LWebletFormPage::WriteInputBox(int controlId, const wchar_t* label, const wchar_t* type,
                                    int size) {
    BeginControlRow(0, false, controlId);
    m_request.Printf(L"<label for=%d>%H</label></td><td><input id=%d name=%d type=%s "
                     L"value='%H' size=%d title='%H'>",
                     controlId, label, controlId, controlId, type, GetValue(controlId), size,
                     Tooltip(controlId));
    EndControlRow();
}

void LWebletFormPage::WriteTextBox(int controlId, const wchar_t* label, int size) {
    WriteInputBox(controlId, label, L"text", size);
}

void LWebletFormPage::WritePasswordBox(int controlId, const wchar_t* label, int size) {
    WriteInputBox(controlId, label, L"password", size);
}

void LWebletFormPage::WriteEmailBox(int controlId, const wchar_t* label, int size) {
    WriteInputBox(controlId, label, L"email", size);
}

void LWebletFormPage::WriteCheckBox(int controlId, const wchar_t* label) {
    BeginControlRow(0, true, controlId);
    m_request.Printf(L"<label><input type=checkbox title='%H' id=%d name=%d%s value=1>%H</label>",
                     Tooltip(controlId), controlId, controlId,
                     IsChecked(controlId) ? L" checked" : L"", label);
    EndControlRow();
}

void LWebletFormPage::WriteSelect(int controlId, const wchar_t* label,
                                  const wchar_t* const* options, size_t count,
                                  const wchar_t* extra) {
    BeginControlRow(0, label == nullptr, controlId);
    if (label)
        m_request.Printf(L"<label for=%d>%H</label></td><td>", controlId, label);
    m_request.Printf(L"<select id=%d name=%d title='%H' %s>", controlId, controlId,
                     Tooltip(controlId), extra);
    int selected = SelectedOptionIndex(GetValue(controlId), options, count);
    for (size_t i = 0; i < count; ++i)
        m_request.Printf(L"<option value='%d$%H'%s>%H</option>", static_cast<int>(i), options[i],
                         static_cast<int>(i) == selected ? L" selected" : L"", options[i]);
    m_request.SendConstant("</select>");
    EndControlRow();
}

void LWebletFormPage::WriteTextArea(int controlId, const wchar_t* label, int rows) {
    BeginControlRow(0, false, controlId);
    // The newline after the tag keeps a leading line break of the value: the parser drops one.
    m_request.Printf(L"<label for=%d>%H</label></td><td><textarea name=%d id=%d rows=%d "
                     L"title='%H' style='overflow-y:auto'>\n",
                     controlId, label, controlId, controlId, rows, Tooltip(controlId));
    // Line breaks stay line breaks inside a text area: only the markup characters are escaped.
    LByteBuffer text;
    for (const wchar_t* p = GetValue(controlId); *p; ++p) {
        switch (*p) {
        case L'&':
            text.AppendText("&amp;");
            break;
        case L'<':
            text.AppendText("&lt;");
            break;
        case L'>':
            text.AppendText("&gt;");
            break;
        case L'"':
            text.AppendText("&quot;");
            break;
        default:
            text.AppendWideAsUtf8(p, 1);
        }
    }
    text.Terminate();
    m_request.Send(text.Text());
    m_request.SendConstant("</textarea>");
    EndControlRow();
}

void LWebletFormPage::WriteEditableSelect(int controlId, const wchar_t* label,
                                          const wchar_t* choices) {
    BeginControlRow(0, false, controlId);
    m_request.Printf(L"<label for=%d>%H</label></td><td><input id=%d name=%d type=text "
                     L"value='%H' size=%d title='%H' selectBoxOptions=\"%H\">",
                     controlId, label, controlId, controlId, GetValue(controlId), 22,
                     Tooltip(controlId), choices);
    EndControlRow();
    LByteBuffer script;
    script.AppendFormat("createEditableSelect(document.getElementById(%d));\n", controlId);
    AddEnableScript(script.Text());
}

void LWebletFormPage::WriteTextLine(const wchar_t* text) {
    BeginControlRow(0, true, 0);
    m_request.Printf(L"%H", text);
    EndControlRow();
}

void LWebletFormPage::WriteBoldText(const wchar_t* text) {
    BeginControlRow(0, true, 0);
    m_request.Printf(L"<b>%H</b>", text);
    EndControlRow();
}

void LWebletFormPage::WriteSpacer() {
    BeginControlRow(16, false, 0);
    EndControlRow();
}

void LWebletFormPage::WriteHiddenText(const wchar_t* name, const wchar_t* value) {
    m_request.Printf(L"<tr><td style='padding:0px'><input name='%H' id='%H' type=hidden "
                     L"value='%H'></td></tr>",
                     name, name, value);
}

void LWebletFormPage::WriteHiddenNumber(const wchar_t* name, int value) {
    m_request.Printf(L"<tr><td style='padding:0px'><input name='%H' id='%H' type=hidden "
                     L"value=%d></td></tr>",
                     name, name, value);
}

void LWebletFormPage::WriteListTableControl(LListTable& table) {
    IncludeScriptFile(L"table.js");
    BeginControlRow(0, true, 0);
    if (m_indent > 0)
        m_request.Printf(L"<div style='padding-left:%dpx;'>", 24 * m_indent);
    WriteListTable(m_request, table);
    if (m_indent > 0)
        m_request.SendConstant("</div>");
    EndControlRow();
}

void LWebletFormPage::WriteButtonCell(int controlId, const wchar_t* text, const wchar_t* onclick,
                                      const wchar_t* tooltip) {
    m_request.Printf(L"</td><td><button id=%d name=%d value=\"%H\" type=button %s "
                     L"title=\"%H\">%H</button>",
                     controlId, controlId, text, onclick, tooltip, text);
}

void LWebletFormPage::WriteForgottenPasswordLink() {
    BeginControlRow(0, false, 0);
    m_request.Printf(L"</td><td><font size=-2><a id=%d name=%d href='%s' title='%H'>%H</a></font>",
                     -1, -1, L"lostpassword", L"Forgot your password?", L"Forgot your password?");
    EndControlRow();
}
