#pragma once
// Web sessions: a small file per logged-on browser in the data root's "SessionData" folder,
// named by the session id that the cookie "corvane_sess" carries. The file is one line of URL
// form text with the session's values ("user", "profile" and the saved tab states). Every
// page request loads the session of its cookie and writes it back when a page changed it;
// files not written for 7 days (182.5 days for a remembered session) are expired: never
// loaded again, and deleted by a purge that runs at most once a minute.

#include "quarn/base/LStringMap.h"

struct WebRequest;

// The session cookie and the keys kept in a session.
inline constexpr wchar_t kSessionCookieName[] = L"corvane_sess";
inline constexpr wchar_t kSessionUserKey[] = L"user";
inline constexpr wchar_t kSessionProfileKey[] = L"profile";
// The expiry of a remembered session's cookie.
inline constexpr wchar_t kRememberedCookieExpiry[] = L"Sunday, 17-Jan-2038 19:14:07 GMT";
// Purge limits in seconds: a session file older than the first is deleted, a remembered one
// ("l" prefix) only when it is older than the second.
inline constexpr long long kSessionMaxAge = 604800;
inline constexpr long long kRememberedSessionMaxAge = 15768000;
// Random letters in an id: 28 letters carry about 131 bits.
inline constexpr int kSessionIdLetters = 28;

class LWebSession {
public:
    LWebSession() = default;
    ~LWebSession();
    LWebSession(const LWebSession&) = delete;
    LWebSession& operator=(const LWebSession&) = delete;

    // A new session: a loaded one ended first (its file deleted), the values released, any
    // open file closed, a new id ("l" when remembered, else "s", then random letters and the
    // process-wide counter) and its file created empty and open for writing. False when no strong
    // random id could be made or the file cannot be created (the request then stays not logged on).
    bool Create(bool remember);
    // Purges expired files (at most once a minute), then loads the session named by the
    // cookie value; true when found and not expired (an expired file is deleted). A value
    // with "/" or "\" or one that is empty never loads a session.
    bool Load(const wchar_t* cookieValue);
    // Creates the file anew for writing (no sharing, sharing violations retried 10,000 ms)
    // unless it is open already or there is no session. Call before changing a value.
    bool OpenForWriting();
    // Writes the values into the open file and closes it; nothing when no file is open.
    bool Save();
    // Save, then close any handle and release the values.
    void Close();
    // Logs the browser out: the file closed and deleted, values, id and path cleared.
    void End();

    bool IsLoggedOn() const { return m_path[0] != 0; }
    const wchar_t* Id() const { return m_id; }
    const wchar_t* FilePath() const { return m_path; }
    const wchar_t* Get(const wchar_t* key) const { return values.Get(key, L""); }
    // Opens the file for writing and sets or removes the value.
    void Set(const wchar_t* key, const wchar_t* value);
    void Remove(const wchar_t* key);

    LStringMap values;

private:
    void CloseFile();

    wchar_t m_id[260] = {};
    wchar_t m_path[260] = {};
    void* m_file = nullptr; // the open file's handle, or null
};

// The session folder ("SessionData" below the data root, created when missing) into out (260).
wchar_t* GetSessionFolder(wchar_t* out);
// Deletes every "*.sess" file past its age limit, measured against now (seconds since 1970).
void PurgeSessionFiles(long long now);
// PurgeSessionFiles unless this process purged less than a minute ago: one folder walk a
// minute whatever the number of requests and sessions.
inline constexpr long long kSessionPurgeInterval = 60;
void PurgeSessionFilesEveryMinute(long long now);
// A session file of that name, last written at that time, is past its age limit at now.
bool IsSessionFileExpired(const wchar_t* fileName, long long lastWrite, long long now);
// The request's session (the store attaches one to every request), or null.
LWebSession* RequestSession(WebRequest& request);
// True when the request carries a loaded session.
bool IsLoggedOn(const WebRequest& request);

// The session store the request loop calls: one LWebSession per request.
void InstallWebSessionStore();

// The page "saveItemDialogTab": the request's parameters as URL form text stored under the tab
// key of "tabName"; the answer is the single character ";".
void HandleSaveItemDialogTab(WebRequest& request);
// The session key that holds the saved state of a tab; tab states live in a namespace of their
// own, so no tab name can replace "user", "profile" or another value.
void MakeTabStateKey(const wchar_t* tabName, LString& out);
