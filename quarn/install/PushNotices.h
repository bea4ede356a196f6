#pragma once
// The maker's notices for the notification bar: one notice per line of the notices file, in
// URL-form encoding; the rules that decide whether one is due for this installation; and the
// per-notice state kept under the user's settings section "PushNotifications\<id>".

#include "quarn/base/LString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class LJobContext;

// This version as the notices' limits count it: major x 100 + minor, and the build number.
constexpr int kNoticeProgramVersion = 301;
constexpr int kNoticeProgramBuild = 357278;

enum LNoticeAction { kNoticeNoAction = 0, kNoticeWebPage = 1, kNoticeInstall = 2, kNoticeLater = 3 };

struct LNoticeButton {
    int action = kNoticeNoAction; // -1: a value this program does not know
    LString label;
    LString data;
    // For "install", from the data: the setup name, the program whose settings key proves the
    // installation, and whether the maker's former registry root counts too.
    LString setupName;
    LString programName;
    bool formerRoot = false;
};

struct LPushNotice {
    LString id;
    int os = 0; // 0 any, 1 "mac", 2 "win", 3 anything else (invalid)
    int osMin = 0, osMax = INT32_MAX;
    int appMin = 0, appMax = INT32_MAX;
    int buildMin = 0, buildMax = INT32_MAX;
    LString dateMin, dateMax;
    LString body;
    LNoticeButton buttons[2];

    // An id (without '\' or control characters), a known os, every maximum at least its
    // minimum, a body, the first button acting or the second not, an install action with
    // plain names, and a web page that is an http or https address.
    bool IsValid() const;
};

// One line of the file into the notice; false when its "vital" list names a key this program
// does not know (the notice is then dropped).
bool ParsePushNotice(const char* line, LPushNotice& notice);
// The notices of a file's bytes in order: lines end with CR, LF, CR LF or LF CR; an empty line
// ends the list. Stops early when the job is cancelled.
void ParsePushNotices(const char* text, size_t length, std::vector<LPushNotice>& notices,
                      LJobContext* job);

// When the notice was closed or acted on, and when it was put off ("later"); 0 for never.
struct LNoticeState {
    int64_t viewed = 0;
    int64_t remindLater = 0;
};
void ReadNoticeState(const wchar_t* id, LNoticeState& state);
// Writing one deletes the other.
void MarkNoticeViewed(const wchar_t* id, int64_t now);
void MarkNoticeRemindLater(const wchar_t* id, int64_t now);

// A notice put off comes back after 12 hours.
constexpr int64_t kNoticeRemindLaterSeconds = 43200;

// What the due rules compare a notice with.
struct LNoticeContext {
    int64_t now = 0;            // seconds since 1970
    int windowsVersion = 0;     // major x 100 + minor
    int programVersion = kNoticeProgramVersion;
    int programBuild = kNoticeProgramBuild;
};
bool IsPushNoticeDue(const LPushNotice& notice, const LNoticeState& state,
                     const LNoticeContext& context);
