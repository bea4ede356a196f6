#include "quarn/install/PushNotices.h"

#include "quarn/base/DateTimeText.h"
#include "quarn/base/LStringMap.h"
#include "quarn/base/TextConvert.h"
#include "quarn/install/ComponentDownload.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/threads/LJobContext.h"

#include <cwchar>
#include <cwctype>
#include <string>

namespace {

constexpr wchar_t kNoticesSection[] = L"PushNotifications";
constexpr size_t kNoticeTextMax = 259;
// The settings key "Software\Vantor Software\Corvane\PushNotifications\<id>" must fit.
constexpr size_t kNoticeIdMax = 200;

const wchar_t* const kKnownKeys[] = {
    L"id",        L"os",        L"osmin",     L"osmax",     L"appmin",    L"appmax",
    L"svnmin",    L"svnmax",    L"datemin",   L"datemax",   L"vital",     L"body",
    L"btn1act",   L"btn2act",   L"btn1label", L"btn2label", L"btn1data",  L"btn2data",
};

bool IsKnownKey(const wchar_t* key, size_t length) {
    for (const wchar_t* known : kKnownKeys)
        if (wcslen(known) == length && wcsncmp(known, key, length) == 0)
            return true;
    return false;
}

// Every comma-separated name of the list is a key this program knows.
bool VitalKeysKnown(const wchar_t* list) {
    const wchar_t* p = list;
    while (*p) {
        while (*p == L',' || *p == L' ')
            ++p;
        const wchar_t* start = p;
        while (*p && *p != L',' && *p != L' ')
            ++p;
        if (p > start && !IsKnownKey(start, size_t(p - start)))
            return false;
    }
    return true;
}

void AssignText(LString& out, const wchar_t* text) {
    size_t n = wcslen(text);
    out.Assign(text, n < kNoticeTextMax ? n : kNoticeTextMax);
}

int ActionCode(const wchar_t* text) {
    if (!*text)
        return kNoticeNoAction;
    if (wcscmp(text, L"webpage") == 0)
        return kNoticeWebPage;
    if (wcscmp(text, L"install") == 0)
        return kNoticeInstall;
    if (wcscmp(text, L"later") == 0)
        return kNoticeLater;
    return -1;
}

int OsCode(const wchar_t* text) {
    if (!*text)
        return 0;
    if (wcscmp(text, L"mac") == 0)
        return 1;
    if (wcscmp(text, L"win") == 0)
        return 2;
    return 3;
}

void ReadLimit(const LStringMap& map, const wchar_t* key, int* out) {
    if (map.Get(key, nullptr) && *map.Get(key))
        *out = map.GetInt(key);
}

void ReadButton(const LStringMap& map, int n, LNoticeButton& button) {
    wchar_t key[16];
    swprintf(key, 16, L"btn%dact", n);
    button.action = ActionCode(map.Get(key));
    swprintf(key, 16, L"btn%dlabel", n);
    AssignText(button.label, map.Get(key));
    swprintf(key, 16, L"btn%ddata", n);
    button.data.Assign(map.Get(key));
    if (button.action != kNoticeInstall)
        return;
    LStringMap install;
    LUtf8Temp data(button.data.Text());
    install.ParseForm(data.Text());
    button.setupName.Assign(install.Get(L"comp"));
    button.programName.Assign(install.Get(L"key"));
    button.formerRoot = install.GetInt(L"larkfield") != 0;
}

bool ButtonIsSafe(const LNoticeButton& button) {
    if (button.action == kNoticeInstall)
        return IsPlainName(button.setupName.Text()) && IsPlainName(button.programName.Text());
    if (button.action == kNoticeWebPage) {
        wchar_t address[1024];
        return NormalizeWebAddress(button.data.Text(), address, 1024);
    }
    return true;
}

bool IsSafeId(const LString& id) {
    if (id.IsEmpty() || id.Length() > kNoticeIdMax)
        return false;
    for (const wchar_t* p = id.Text(); *p; ++p)
        if (*p == L'\\' || *p < 0x20)
            return false;
    return true;
}

void StateSection(const wchar_t* id, wchar_t* out) {
    swprintf(out, kSettingTextSize, L"%ls\\%ls", kNoticesSection, id);
}

bool Within(int value, int minimum, int maximum) {
    return value >= minimum && value <= maximum;
}

// The day's bound as a local time; false when the text is not a date.
bool DayBound(const LString& date, const wchar_t* time, time_t* out) {
    wchar_t day[16] = {};
    wcsncpy(day, date.Text(), 10);
    return ParseDateAndTime(day, out, time);
}

} // namespace

bool LPushNotice::IsValid() const {
    if (!IsSafeId(id) || os < 0 || os > 2 || body.IsEmpty())
        return false;
    if (osMax < osMin || appMax < appMin || buildMax < buildMin)
        return false;
    for (const LNoticeButton& button : buttons)
        if (button.action < 0 || !ButtonIsSafe(button))
            return false;
    return buttons[0].action != kNoticeNoAction || buttons[1].action == kNoticeNoAction;
}

bool ParsePushNotice(const char* line, LPushNotice& notice) {
    LStringMap map;
    map.ParseForm(line);
    if (!VitalKeysKnown(map.Get(L"vital")))
        return false;
    notice = LPushNotice();
    AssignText(notice.id, map.Get(L"id"));
    notice.os = OsCode(map.Get(L"os"));
    ReadLimit(map, L"osmin", &notice.osMin);
    ReadLimit(map, L"osmax", &notice.osMax);
    ReadLimit(map, L"appmin", &notice.appMin);
    ReadLimit(map, L"appmax", &notice.appMax);
    ReadLimit(map, L"svnmin", &notice.buildMin);
    ReadLimit(map, L"svnmax", &notice.buildMax);
    notice.dateMin.Assign(map.Get(L"datemin"));
    notice.dateMax.Assign(map.Get(L"datemax"));
    AssignText(notice.body, map.Get(L"body"));
    ReadButton(map, 1, notice.buttons[0]);
    ReadButton(map, 2, notice.buttons[1]);
    return true;
}

void ParsePushNotices(const char* text, size_t length, std::vector<LPushNotice>& notices,
                      LJobContext* job) {
    size_t at = 0;
    while (at < length) {
        if (job && job->IsCancelled())
            return;
        size_t end = at;
        while (end < length && text[end] != '\r' && text[end] != '\n')
            ++end;
        if (end == at)
            return; // an empty line ends the list
        std::string line(text + at, end - at);
        LPushNotice notice;
        if (ParsePushNotice(line.c_str(), notice))
            notices.push_back(notice);
        // One line end: CR, LF, CR LF or LF CR.
        at = end;
        if (at < length) {
            char first = text[at++];
            if (at < length && (text[at] == '\r' || text[at] == '\n') && text[at] != first)
                ++at;
        }
    }
}

void ReadNoticeState(const wchar_t* id, LNoticeState& state) {
    wchar_t section[kSettingTextSize];
    StateSection(id, section);
    state.viewed = ReadUserSettingInt64(section, L"Viewed");
    state.remindLater = ReadUserSettingInt64(section, L"RemindLater");
}

void MarkNoticeViewed(const wchar_t* id, int64_t now) {
    wchar_t section[kSettingTextSize];
    StateSection(id, section);
    WriteUserSettingInt64(section, L"Viewed", now);
    DeleteUserSetting(section, L"RemindLater");
}

void MarkNoticeRemindLater(const wchar_t* id, int64_t now) {
    wchar_t section[kSettingTextSize];
    StateSection(id, section);
    WriteUserSettingInt64(section, L"RemindLater", now);
    DeleteUserSetting(section, L"Viewed");
}

bool IsPushNoticeDue(const LPushNotice& notice, const LNoticeState& state,
                     const LNoticeContext& context) {
    if (state.viewed != 0)
        return false;
    if (state.remindLater != 0 && context.now - state.remindLater < kNoticeRemindLaterSeconds)
        return false;
    if (notice.os != 0 && notice.os != 2)
        return false;
    if (!Within(context.windowsVersion, notice.osMin, notice.osMax) ||
        !Within(context.programVersion, notice.appMin, notice.appMax) ||
        !Within(context.programBuild, notice.buildMin, notice.buildMax))
        return false;
    time_t bound = 0;
    if (!notice.dateMin.IsEmpty() &&
        (!DayBound(notice.dateMin, L"00:00:00", &bound) || context.now < int64_t(bound)))
        return false;
    if (!notice.dateMax.IsEmpty() &&
        (!DayBound(notice.dateMax, L"23:59:59", &bound) || context.now > int64_t(bound)))
        return false;
    return true;
}
