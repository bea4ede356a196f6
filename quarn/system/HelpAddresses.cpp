#include "quarn/system/HelpAddresses.h"

#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/system/ProductQuery.h"
#include "quarn/ui/LWindow.h"
#include "quarn/web/WebHooks.h"

namespace {

constexpr size_t kDesktopHelpAddressSize = 2084; // the toolkit's buffer

void DesktopHelpAddress(const wchar_t* topic, wchar_t* out) {
    LString url;
    BuildHelpPageUrl(topic, true, url);
    // A cut address would open the wrong page: none opens instead.
    if (url.Length() < kDesktopHelpAddressSize)
        CopyStringW(url.Text(), out, kDesktopHelpAddressSize);
    else
        out[0] = 0;
}

// The service counts no commands, so its addresses carry no usage sample.
class ServiceHelpAddress : public LHelpPageAddress {
public:
    bool BuildHelpPageUrl(const wchar_t* topic, wchar_t* out, size_t capacity) override {
        LString url;
        ::BuildHelpPageUrl(topic, false, url);
        if (url.Length() >= capacity)
            return false;
        CopyStringW(url.Text(), out, capacity);
        return true;
    }
};

} // namespace

void BuildHelpPageUrl(const wchar_t* topic, bool withUsageSample, LString& out) {
    LString path;
    path.FormatEscaped(L"/help/en/%s/win%s/%U.html", L"corvane", L"", topic);
    MakerPageUrl(out, path.Text(), nullptr);
    AppendProductQuery(out);
    if (withUsageSample)
        AppendUsageSample(out);
    AppendUsageDaysRuns(out);
}

void BuildKnowledgeBaseUrl(int number, LString& out) {
    LString path;
    path.FormatEscaped(L"kb/%d.html", number);
    MakerPageUrl(out, path.Text(), nullptr);
}

void InstallDesktopHelpAddress() {
    SetHelpAddressBuilder(DesktopHelpAddress);
}

void InstallServiceHelpAddress() {
    static ServiceHelpAddress address;
    SetHelpPageAddress(&address);
}
