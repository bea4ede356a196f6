#include "quarn/net/MapiMail.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/settings/Registry.h"

#include <cwchar>
#include <mutex>
#include <vector>

namespace {

HMODULE g_mapi = nullptr;
LPMAPISENDMAIL g_attachedSend = nullptr;

// The default mail client's name (current user, else machine); empty when none.
void DefaultMailClient(wchar_t out[260]) {
    out[0] = 0;
    if (!ReadRegistryString(HKEY_CURRENT_USER, L"SOFTWARE\\Clients\\Mail", L"", L"", out) ||
        !out[0])
        ReadRegistryString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Clients\\Mail", L"", L"", out);
}

struct AnsiPath {
    char full[260];
    char name[260];
};

} // namespace

bool LoadMapiLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { g_mapi = LoadLibraryW(L"MAPI32.DLL"); });
    return g_mapi != nullptr;
}

void SetMapiSendMail(LPMAPISENDMAIL send) {
    g_attachedSend = send;
}

bool IsMapiMailClientInstalled() {
    if (!LoadMapiLibrary())
        return false;
    wchar_t client[260];
    DefaultMailClient(client);
    if (!client[0])
        return false;
    wchar_t key[300];
    _snwprintf(key, 300, L"SOFTWARE\\Clients\\Mail\\%s", client);
    key[299] = 0;
    return RegistryKeyExists(HKEY_LOCAL_MACHINE, key);
}

LWaitResult SendViaMapi(LJobContext& job, const wchar_t* recipients, const wchar_t* subject,
                        const wchar_t* body, const wchar_t* const* attachments, int count,
                        int* sent) {
    *sent = 0;
    if (!recipients || !recipients[0] || (!g_attachedSend && !LoadMapiLibrary()))
        return kWaitFailed;
    LPMAPISENDMAIL send = g_attachedSend ? g_attachedSend
                                         : reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(
                                               GetProcAddress(g_mapi, "MAPISendMail")));
    if (!send)
        return kWaitFailed;
    char subjectAnsi[260];
    WideToAnsi(sizeof(subjectAnsi), subjectAnsi, subject ? subject : L"");
    LByteBuffer bodyAnsi;
    bodyAnsi.AssignAnsi(body ? body : L"");
    bodyAnsi.Terminate();
    std::vector<AnsiPath> paths(size_t(count > 0 ? count : 0));
    std::vector<MapiFileDesc> files(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        const wchar_t* path = attachments[i];
        const wchar_t* name = wcsrchr(path, L'\\');
        WideToAnsi(sizeof(paths[i].full), paths[i].full, path);
        WideToAnsi(sizeof(paths[i].name), paths[i].name, name ? name + 1 : path);
        files[i] = MapiFileDesc();
        files[i].nPosition = ULONG(-1);
        files[i].lpszPathName = paths[i].full;
        files[i].lpszFileName = paths[i].name;
    }
    LStringList list;
    SplitRecipients(recipients, list);
    if (list.Count() == 0)
        return kWaitFailed;
    LString missed;
    for (size_t i = 0; i < list.Count(); ++i) {
        if (job.IsCancelled())
            return kWaitCancelled;
        char address[260];
        WideToAnsi(sizeof(address), address, list.Item(i));
        MapiRecipDesc recipient = {};
        recipient.ulRecipClass = MAPI_TO;
        recipient.lpszName = address;
        MapiMessage message = {};
        message.lpszSubject = subjectAnsi;
        message.lpszNoteText = const_cast<char*>(bodyAnsi.Text());
        message.nRecipCount = 1;
        message.lpRecips = &recipient;
        message.nFileCount = ULONG(files.size());
        message.lpFiles = files.empty() ? nullptr : files.data();
        if (send(0, 0, &message, MAPI_LOGON_UI, 0) == SUCCESS_SUCCESS) {
            ++*sent;
            continue;
        }
        if (!missed.IsEmpty())
            missed.Append(L", ");
        missed.Append(list.Item(i));
    }
    if (missed.IsEmpty())
        return kWaitDone;
    if (*sent > 0)
        ReportJobErrorF(job, L"The mail client did not send the email to %s.", missed.Text());
    return kWaitFailed;
}
