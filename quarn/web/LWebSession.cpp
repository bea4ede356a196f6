#include "quarn/web/WebRequest.h" // winsock2.h before windows.h
#include "quarn/web/LWebSession.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/RandomText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/files/LPaths.h"
#include "quarn/web/WebHooks.h"

#include <cwchar>
#include <ctime>

namespace {

constexpr DWORD kSessionFileBudgetMs = 10000;
const wchar_t kTabStatePrefix[] = L"tab:";

volatile LONG g_sessionCounter = 0;
// The time of this process's last purge (seconds since 1970), 0 before the first.
volatile LONG64 g_lastPurge = 0;

long long FileTimeToUnixSeconds(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<long long>((value.QuadPart - 116444736000000000ULL) / 10000000ULL);
}

void MakeSessionFilePath(const wchar_t* id, wchar_t* out) {
    wchar_t folder[kPathSize];
    GetSessionFolder(folder);
    JoinPath(out, folder, id, L".sess");
}

class SessionStore : public LWebSessionStore {
public:
    void LoadSession(WebRequest& request, const wchar_t* sessionId) override {
        delete request.session;
        request.session = new LWebSession();
        request.session->Load(sessionId);
    }
    void SaveAndCloseSession(WebRequest& request) override {
        delete request.session; // closing saves
        request.session = nullptr;
    }
};

} // namespace

wchar_t* GetSessionFolder(wchar_t* out) {
    return GetDataSubFolder(out, L"SessionData");
}

void PurgeSessionFiles(long long now) {
    wchar_t folder[kPathSize];
    GetSessionFolder(folder);
    LFileFinder finder;
    WIN32_FILE_ATTRIBUTE_DATA data;
    for (bool found = finder.First(folder, L"*.sess"); found; found = finder.Next()) {
        if (finder.IsFolder())
            continue;
        wchar_t path[kPathSize];
        JoinPath(path, folder, finder.Name(), L"");
        if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data))
            continue;
        if (IsSessionFileExpired(finder.Name(), FileTimeToUnixSeconds(data.ftLastWriteTime), now))
            DeleteFileW(path); // a failure is tried again by the next purge
    }
}

bool IsSessionFileExpired(const wchar_t* fileName, long long lastWrite, long long now) {
    long long age = now - lastWrite;
    return age > (fileName[0] == L'l' ? kRememberedSessionMaxAge : kSessionMaxAge);
}

void PurgeSessionFilesEveryMinute(long long now) {
    LONG64 last = g_lastPurge;
    if (last != 0 && now >= last && now - last < kSessionPurgeInterval)
        return;
    // One thread purges; the others go on at once.
    if (InterlockedCompareExchange64(&g_lastPurge, now, last) == last)
        PurgeSessionFiles(now);
}

LWebSession::~LWebSession() {
    Close();
}

void LWebSession::CloseFile() {
    if (m_file) {
        CloseHandle(m_file);
        m_file = nullptr;
    }
}

bool LWebSession::Create(bool remember) {
    // A new logon ends the session the request came with: its file goes, so the earlier
    // cookie cannot outlive a logoff and logon.
    End();
    values.Clear();
    CloseFile();
    wchar_t letters[kSessionIdLetters + 1];
    if (!MakeRandomLetters(letters, kSessionIdLetters))
        return false;
    long counter = InterlockedIncrement(&g_sessionCounter);
    FormatStringW(m_id, 260, L"%s%s%d", remember ? L"l" : L"s", letters, static_cast<int>(counter));
    MakeSessionFilePath(m_id, m_path);
    if (!OpenForWriting()) {
        m_id[0] = 0;
        m_path[0] = 0;
        return false;
    }
    return true;
}

bool LWebSession::Load(const wchar_t* cookieValue) {
    long long now = static_cast<long long>(time(nullptr));
    PurgeSessionFilesEveryMinute(now);
    values.Clear();
    CloseFile();
    m_id[0] = 0;
    m_path[0] = 0;
    if (!cookieValue || !*cookieValue || wcschr(cookieValue, L'/') || wcschr(cookieValue, L'\\'))
        return false;
    CopyStringW(cookieValue, m_id, 260);
    MakeSessionFilePath(m_id, m_path);
    HANDLE file = OpenFileForReading(m_path, kSessionFileBudgetMs);
    if (file == INVALID_HANDLE_VALUE) {
        m_id[0] = 0;
        m_path[0] = 0;
        return false;
    }
    // A file the purge has not reached yet is as dead as a deleted one.
    FILETIME written = {};
    bool timed = GetFileTime(file, nullptr, nullptr, &written) != FALSE;
    bool expired = timed && IsSessionFileExpired(m_id, FileTimeToUnixSeconds(written), now);
    LByteBuffer text;
    bool read = timed && !expired && ReadWholeFile(file, text);
    CloseHandle(file);
    if (expired)
        DeleteFileW(m_path);
    if (!read) {
        m_id[0] = 0;
        m_path[0] = 0;
        return false;
    }
    text.Terminate();
    values.ParseForm(text.Text());
    return true;
}

bool LWebSession::OpenForWriting() {
    if (m_file)
        return true;
    if (!m_path[0])
        return false;
    HANDLE file = CreateFileRetry(m_path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                                  kSessionFileBudgetMs);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    m_file = file;
    return true;
}

bool LWebSession::Save() {
    if (!m_file)
        return false;
    LByteBuffer text;
    values.SerializeForm(text);
    bool written = WriteFileBytes(m_file, text.Data(), text.Length());
    CloseFile();
    return written;
}

void LWebSession::Close() {
    Save();
    CloseFile();
    values.Clear();
}

void LWebSession::End() {
    if (!m_path[0])
        return;
    CloseFile();
    values.Clear();
    DeleteFileRetry(kSessionFileBudgetMs, m_path);
    m_id[0] = 0;
    m_path[0] = 0;
}

void LWebSession::Set(const wchar_t* key, const wchar_t* value) {
    OpenForWriting();
    values.Set(key, value);
}

void LWebSession::Remove(const wchar_t* key) {
    OpenForWriting();
    values.Remove(key);
}

LWebSession* RequestSession(WebRequest& request) {
    return request.session;
}

bool IsLoggedOn(const WebRequest& request) {
    return request.session && request.session->IsLoggedOn();
}

void InstallWebSessionStore() {
    static SessionStore store;
    SetWebSessionStore(&store);
}

void MakeTabStateKey(const wchar_t* tabName, LString& out) {
    out.Assign(kTabStatePrefix);
    out.Append(tabName);
}

void HandleSaveItemDialogTab(WebRequest& request) {
    LWebSession* session = request.session;
    if (session && session->IsLoggedOn()) {
        LByteBuffer form;
        request.parameters.SerializeForm(form);
        LString state;
        state.AssignUtf8(form.Text());
        LString key;
        MakeTabStateKey(request.parameters.Get(L"tabName", L""), key);
        session->Remove(key.Text());
        session->Set(key.Text(), state.Text());
        session->Save();
    }
    request.SendConstant(";");
}
