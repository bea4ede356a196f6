// The two exports of farlink.dll. Each call is self-contained: it sets up COM, opens the mail
// client's objects, releases them and undoes its COM set-up before it returns, so nothing is
// kept between calls and no failure reaches the caller other than as a result.

#include "farlink/ContactReader.h"
#include "farlink/FarlinkRecord.h"
#include "farlink/LateBinding.h"
#include "farlink/MailClientSession.h"
#include "quarn/system/LComApartment.h"

#include <oleauto.h>

namespace {

int StepResult(MailSessionStep step, int automationError) {
    switch (step) {
    case MailSessionStep::kNoApplication:
        return kFarlinkNoApplication;
    case MailSessionStep::kNoContactsFolder:
        return kFarlinkNoContactsFolder;
    case MailSessionStep::kNoItems:
        return kFarlinkNoItems;
    default:
        return automationError;
    }
}

int CountItems(IDispatch* items) {
    LVariant count;
    if (FAILED(InvokeMember(items, L"Count", DISPATCH_PROPERTYGET, nullptr, 0, count)) ||
        FAILED(VariantChangeType(&count.value, &count.value, 0, VT_I4)) || count.value.lVal < 0)
        return kFarlinkCountFailed;
    return int(count.value.lVal);
}

} // namespace

extern "C" int NumberOfOutlookContacts() {
    LComApartment com; // outlives the session, which releases its objects first
    MailClientSession session;
    MailSessionStep step = session.Open();
    if (step != MailSessionStep::kOpen)
        return StepResult(step, kFarlinkCountFailed);
    return CountItems(session.Items());
}

extern "C" int __stdcall ImportFromOutlook(wchar_t* records, int count) {
    if (!records && count > 0)
        return kFarlinkImportFailed;
    LComApartment com;
    MailClientSession session;
    MailSessionStep step = session.Open();
    if (step != MailSessionStep::kOpen)
        return StepResult(step, kFarlinkImportFailed);
    if (FAILED(ReadContactRecords(session.Items(), records, count)))
        return kFarlinkImportFailed;
    return kFarlinkImported;
}
