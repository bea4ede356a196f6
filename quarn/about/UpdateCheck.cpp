#include <winsock2.h> // before windows.h, for the HTTP client

#include "quarn/about/UpdateCheck.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/net/HttpClient.h"
#include "quarn/net/HttpMessageText.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/net/NetAddress.h"
#include "quarn/ui/progress/LProgressDialog.h"

namespace {

constexpr size_t kVersionFileLimit = 2048;
constexpr DWORD kVersionFileTimeout = 17048;

class UpdateCheckDialog : public LProgressDialog {
public:
    explicit UpdateCheckDialog(LUpdateCheckResult* result)
        : LProgressDialog(L"Checking for Updates"), m_result(result) {}
    void RunJob() override { m_outcome = CheckForUpdatedVersion(*this, m_result); }
    LWaitResult Outcome() const { return m_outcome; }

private:
    LUpdateCheckResult* m_result;
    LWaitResult m_outcome = kWaitFailed;
};

// The body of a 2xx answer, or null.
const char* SuccessfulBody(const char* response) {
    int status = ParseHttpStatus(response);
    if (status < 200 || status > 299)
        return nullptr;
    return FindHttpBody(response);
}

} // namespace

LWaitResult CheckForUpdatedVersion(LJobContext& job, LUpdateCheckResult* result) {
    *result = LUpdateCheckResult();
    job.SetStatus(L"Checking for updated version...", 0);
    job.SetProgress(0);
    EnsureWinsock();
    LString url;
    MakerVersionFileUrl(url);
    char narrowUrl[1024];
    WideToUtf8(narrowUrl, sizeof narrowUrl, url.Text());
    LByteBuffer response;
    LWaitResult outcome = HttpGet(job, narrowUrl, response, kVersionFileLimit, kVersionFileTimeout);
    if (outcome != kWaitDone)
        return outcome;
    // A page of errors may hold the keys too: only the version file itself counts.
    const char* body = SuccessfulBody(response.Text());
    if (!body || !ParseVersionFile(body, result))
        return kWaitFailed;
    job.SetProgress(1);
    return kWaitDone;
}

LWaitResult RunUpdateCheck(HWND owner, LUpdateCheckResult* result) {
    UpdateCheckDialog dialog(result);
    dialog.Run(owner);
    return dialog.Outcome();
}
