#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "quarn/web/FormBody.h"

#include "quarn/log/LLog.h"
#include "quarn/web/HttpAnswers.h"
#include "quarn/web/HttpInput.h"
#include "quarn/web/HttpParsing.h"

#include <memory>

bool ReadUrlFormBody(WebRequest& request, unsigned extraMs) {
    int64_t length = ParseDecimal64(request.headers.Get(L"Content-Length", L""));
    if (length < 1)
        return true;
    if (length > kHttpMaxFormBody) {
        request.SendConstant(kHttpTooLong);
        return false;
    }
    std::unique_ptr<char[]> body(new char[static_cast<size_t>(length) + 1]);
    ULONGLONG started = GetTickCount64();
    ULONGLONG deadline = started + static_cast<ULONGLONG>(length) + extraMs;
    if (request.input->ReadExact(*request.thread, body.get(), static_cast<size_t>(length),
                                 deadline) != kWaitDone) {
        LogPrintf(L"LWebletConnectionThread::ThreadFunction ProcessRecvBytes (post data) FAILED: "
                  L"sending %d bytes failed after %d seconds",
                  static_cast<int>(length), static_cast<int>((GetTickCount64() - started) / 1000));
        return false;
    }
    body[length] = 0;
    request.parameters.ParseForm(body.get());
    return true;
}
