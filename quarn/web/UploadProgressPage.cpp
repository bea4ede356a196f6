// The page "uploadProgress": the browser's upload form polls it for the progress bar.

#include "quarn/base/TextConvert.h"
#include "quarn/web/LWebletPage.h"
#include "quarn/web/UploadProgressTable.h"
#include "quarn/web/WebRequest.h"
#include "quarn/xml/LXmlNode.h"

#include <cstdint>

namespace {

class UploadProgressPage : public LWebletXmlPage {
public:
    explicit UploadProgressPage(WebRequest& request) : LWebletXmlPage(request) {}

    void WriteBody() override {
        int64_t bytesRead = 0;
        int64_t totalBytes = 0;
        GetUploadProgress(m_request.parameters.GetInt(L"uBrowserID", 0), &bytesRead, &totalBytes);
        LXmlNode root;
        root.SetName(L"Upload");
        wchar_t number[32];
        FormatStringW(number, 32, L"%I64d", bytesRead);
        root.AddChild(L"bytesRead")->SetText(number);
        FormatStringW(number, 32, L"%I64d", totalBytes);
        root.AddChild(L"totalBytes")->SetText(number);
        LByteBuffer xml;
        xml.AppendText("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
        root.Write(xml, 0);
        m_request.Send(xml.Text());
    }
};

} // namespace

void HandleUploadProgress(WebRequest& request) {
    UploadProgressPage page(request);
    page.Render();
}
