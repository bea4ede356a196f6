#include "crm/contacts/ContactImport.h"

#include "crm/contacts/FarlinkLibrary.h"
#include "crm/contacts/ImportedContacts.h"
#include "quarn/ui/MessageBoxes.h"

#include <cstdio>
#include <memory>

namespace {

constexpr wchar_t kErrorCaption[] = L"Outlook Error";
constexpr wchar_t kImportFailedText[] = L"Unable to import contacts from Outlook.";

void ShowWarning(HWND owner, const wchar_t* text, const wchar_t* caption) {
    ShowOneButtonBox(L"OK", owner, text, caption, TD_WARNING_ICON, MB_ICONWARNING);
}

void ShowInformation(HWND owner, const wchar_t* text, const wchar_t* caption) {
    ShowOneButtonBox(L"OK", owner, text, caption, TD_INFORMATION_ICON, MB_ICONINFORMATION);
}

// The message for a result of either call other than success.
void ShowLibraryFailure(HWND owner, int result) {
    switch (result) {
    case kFarlinkNoApplication:
        ShowWarning(owner, L"Unable to instantiate Outlook.", kErrorCaption);
        return;
    case kFarlinkNoContactsFolder:
        ShowWarning(owner, L"Could not find default contacts folder.", kErrorCaption);
        return;
    case kFarlinkNoItems:
        ShowWarning(owner, L"Unable to get Contact Items.", kErrorCaption);
        return;
    default:
        ShowWarning(owner, kImportFailedText, L"Debug");
        return;
    }
}

// Zero-filled records from fresh pages (never touched here, so a large count costs nothing
// until the library fills them); released when it goes.
class RecordBuffer {
public:
    explicit RecordBuffer(int count) {
        m_records = static_cast<wchar_t*>(VirtualAlloc(
            nullptr, size_t(count) * kFarlinkRecordBytes, MEM_COMMIT | MEM_RESERVE,
            PAGE_READWRITE));
    }
    ~RecordBuffer() {
        if (m_records)
            VirtualFree(m_records, 0, MEM_RELEASE);
    }
    RecordBuffer(const RecordBuffer&) = delete;
    RecordBuffer& operator=(const RecordBuffer&) = delete;
    wchar_t* Records() const { return m_records; }

private:
    wchar_t* m_records = nullptr;
};

} // namespace

bool ContactImport::ImportContacts(HWND owner, BusinessOptions& options) {
    const FarlinkExports& library = LoadFarlinkLibrary();
    if (!library.count)
        return false;
    HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT)); // the mail client may be slow
    int count = library.count();
    SetCursor(cursor);
    if (count == 0) {
        ShowInformation(owner, L"Outlook address book is empty.", L"Outlook Warning");
        return false;
    }
    if (count < 0) {
        ShowLibraryFailure(owner, count);
        return false;
    }
    if (!library.import)
        return false;
    RecordBuffer buffer(count);
    if (!buffer.Records()) {
        wchar_t text[160];
        swprintf(text, 160, L"Not enough memory to import %d contacts from Outlook.", count);
        ShowWarning(owner, text, kErrorCaption);
        return false;
    }
    cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    int result = library.import(buffer.Records(), count);
    int created = result == kFarlinkImported
                      ? CreateImportedContacts(options, buffer.Records(), count)
                      : 0;
    SetCursor(cursor);
    if (result != kFarlinkImported) {
        ShowLibraryFailure(owner, result);
        return false;
    }
    wchar_t text[96];
    swprintf(text, 96, L"Total %d contacts successfully imported.", created);
    ShowInformation(owner, text, L"Outlook Import Result");
    return created > 0;
}

void AttachContactImport() {
    static ContactImport import;
    DesktopParts().contactImport = &import;
}
