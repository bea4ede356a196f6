#pragma once
// The prompts of report delivery: the fax number and the e-mail recipients with a comment.
// Input errors show as balloon tips on the edit and keep the prompt open.

#include "quarn/base/LString.h"

#include <windows.h>

enum : int {
    kFaxPromptTemplate = 41,
    kEmailPromptTemplate = 42,
    kPromptTextControl = 102,
    kPromptEditControl = 103,
    kPromptRememberControl = 104,
    kPromptCommentLabel = 106,
    kPromptCommentControl = 107,
};

// Texts of the balloon tips.
extern const wchar_t kEnterFaxNumberText[];    // "Please enter the fax number"
extern const wchar_t kFaxNumberDigitsText[];   // "Please enter only numbers as the fax number."
extern const wchar_t kEnterEmailAddressText[]; // "Please enter a valid email address"

// The fax number (260 characters in and out, edited to at most 259): accepted only when it
// is digits after trimming blanks, and once a fax gateway is configured.
bool PromptFaxNumber(bool& remember, HWND owner, wchar_t* number);
// The recipients (260 characters in and out, edited to at most 259, so nothing typed is cut
// afterwards) and the comment of any length; true for "Send".
bool PromptEmailAddresses(bool& remember, HWND owner, wchar_t* recipients, LString& comment);

// True when the setting Fax\Gateway holds a gateway, or the gateway dialog set one up.
bool EnsureFaxGateway(HWND owner);
// The fax gateway settings dialog; true when the user set a gateway. Without one attached,
// a missing gateway says that the feature is not available.
using FaxGatewayDialog = bool (*)(HWND owner);
void SetFaxGatewayDialog(FaxGatewayDialog dialog);
