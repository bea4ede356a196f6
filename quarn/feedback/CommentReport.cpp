#include "quarn/feedback/CommentReport.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/net/HttpClient.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ProductQuery.h"
#include "quarn/system/RunningUnderWine.h"

#include <cwchar>

void BuildCommentReport(const wchar_t* comment, LByteBuffer& body) {
    LString text;
    text.FormatEscaped(L"software=Corvane&version=%s&report=COMMENT&text=COMMENT-%U"
                       L"&language=en&platform=Win%s",
                       kProgramVersion, comment, IsRunningUnderWine() ? L"&wine=1" : L"");
    AppendUsageSample(text);
    body.Clear();
    body.AppendWideAsUtf8(text.Text());
}

bool SendCommentReport(const wchar_t* comment) {
    if (wcslen(comment) < size_t(kShortestCommentSent))
        return false;
    LByteBuffer body;
    BuildCommentReport(comment, body);
    LString address;
    MakerReportUrl(address);
    LByteBuffer url;
    url.AppendWideAsUtf8(address.Text());
    LPlainJobContext job;
    return HttpPostForm(job, url.Text(), body.Text()) == kWaitDone;
}
