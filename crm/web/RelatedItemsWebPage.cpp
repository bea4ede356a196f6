#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/RelatedItemsWebPage.h"

#include "crm/records/RecordFields.h"
#include "crm/web/RecordPageChecks.h"
#include "crm/web/WebAccess.h"
#include "quarn/base/TextConvert.h"
#include "quarn/web/FormBody.h"
#include "quarn/web/HttpAnswers.h"
#include "quarn/web/HttpParsing.h"
#include "quarn/web/MultipartUpload.h"

#include <cwchar>

namespace {

constexpr unsigned kOwnBodyExtraMs = 20000;

struct AddButton {
    int id;
    const wchar_t* text;
    const wchar_t* onclick;
};
const AddButton kAddButtons[] = {
    {kAddNoteButton, L"Add Note", L"onclick=\"doAddNoteRow();\""},
    {kAddTodoButton, L"Add To-Do", L"onclick=\"doAddToDoRow();\""},
    {kAddEventButton, L"Add Event", L"onclick=\"doAddEventRow();\""},
    {kAddContactButton, L"Add Contacts", L"onclick=\"doAddContactRow();\""},
};

// Browser ids of the upload progress: unique within the process, and unlikely to repeat one
// of an earlier run that a browser still polls.
int NewBrowserId() {
    static volatile LONG s_last = static_cast<LONG>(GetTickCount() & 0x3fffffff);
    return static_cast<int>(InterlockedIncrement(&s_last) & 0x7fffffff);
}

} // namespace

RelatedItemsWebPage::RelatedItemsWebPage(WebRequest& request, const RecordPageSpec& spec)
    : RecordFormPage(request, spec), m_browserId(NewBrowserId()) {
    m_readsOwnBody = true;
    SetUploadForm(true);
    bool viewer = IsViewer(request);
    AddRelatedColumns(m_tables, !viewer);
    if (!viewer)
        AddRelatedRowScript(*this);
}

RelatedItemsWebPage::~RelatedItemsWebPage() {
    FreeUploadedFiles(m_uploads);
}

void RelatedItemsWebPage::WriteHead() {
    RecordFormPage::WriteHead();
    m_request.SendConstant("<link href=combobox.css type=\"text/css\" rel=stylesheet>");
}

bool RelatedItemsWebPage::ReadRequestBody() {
    wchar_t boundary[260];
    if (!ParseMultipartBoundary(m_request.headers.Get(L"Content-Type", L""), boundary))
        return ReadUrlFormBody(m_request, kOwnBodyExtraMs);
    bool tooLarge = false;
    if (ReadMultipartUpload(m_request, &m_uploads, &tooLarge))
        return true;
    if (tooLarge)
        m_request.SendConstant(kHttpTooLong);
    return false;
}

bool RelatedItemsWebPage::TakeUploadedFile(int controlId, wchar_t* tempPath, wchar_t* fileName) {
    wchar_t field[16];
    ControlIdText(controlId, field);
    for (UploadedFile* file = m_uploads; file; file = file->next) {
        if (wcscmp(file->fieldName, field) != 0)
            continue;
        // Taken once; the temporary file stays in the list and goes with the page.
        file->fieldName[0] = 0;
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(file->tempPath, GetFileExInfoStandard, &data) ||
            (data.nFileSizeLow == 0 && data.nFileSizeHigh == 0))
            return false; // an empty file part: the browser sent no file
        if (!MakeUploadFileName(file->fileName, fileName))
            return false;
        CopyStringW(file->tempPath, tempPath, 260);
        return true;
    }
    return false;
}

void RelatedItemsWebPage::WriteUploadId() {
    WriteHiddenNumber(L"uBrowserID", m_browserId);
}

void RelatedItemsWebPage::FillRows(const wchar_t* ownerId, int ownerType, bool withContacts) {
    WriteNoteRows(m_business, *this, ownerId, ownerType);
    WriteTodoRows(m_business, *this, ownerId, ownerType);
    WriteEventRows(m_business, *this, ownerId, ownerType);
    if (withContacts)
        WriteContactRows(m_business, *this, ownerId);
}

void RelatedItemsWebPage::WriteRelatedTable(RelatedRowKind kind) {
    WriteListTableControl(m_tables[kind]);
    WriteHiddenNumber(RelatedRowCountControl(kind), static_cast<int>(m_tables[kind].RowCount()));
    if (m_viewer)
        return;
    const AddButton& button = kAddButtons[kind];
    BeginControlRow(0, false, 0);
    WriteButtonCell(button.id, button.text, button.onclick, button.text);
    EndControlRow();
}

bool RelatedItemsWebPage::CheckRows(bool withContacts) {
    return CheckNoteRows(*this) && CheckTodoRows(*this) && CheckEventRows(*this) &&
           (!withContacts || CheckContactRows(*this));
}

void RelatedItemsWebPage::SaveRows(const wchar_t* ownerId, int ownerType, bool withContacts) {
    SaveNoteRows(*this, ownerId, m_business, ownerType);
    SaveTodoRows(*this, ownerId, m_business, ownerType);
    SaveEventRows(*this, ownerId, m_business, ownerType);
    if (withContacts)
        SaveContactRows(*this, ownerId, m_business);
}
