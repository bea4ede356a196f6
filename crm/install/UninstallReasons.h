#pragma once
// The reasons for uninstalling that the feedback page offers, in the order shown. The table
// ends with a row whose label is empty.

struct LUninstallReason {
    const char* code;         // sent in the report
    const wchar_t* label;     // the drop-down list's text
    const wchar_t* question;  // above the comment box, or null
    const wchar_t* hint;      // the comment box's cue text, or null for the general one
    const wchar_t* infoText;  // shown instead of the comment box, or null
    bool linksToMakerSite;    // the info text comes with a link to the maker's web site
};

extern const LUninstallReason kUninstallReasons[];
// The number of rows before the empty one.
int UninstallReasonCount();
