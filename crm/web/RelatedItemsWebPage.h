#pragma once
// The base of the account, contact, lead and event pages: an upload form that reads its own
// POST body (a multipart upload or URL form text, only after the logon and rights check), and
// the editable tables of the record's related notes, to-dos, events and contacts.
//
// Row protocol with the browser's row script: the controls of row i of a table have the ids
// base + 10 x i + column offset; the number of rows travels in the table's count control; a
// row without a record id is new; a row marked deleted has "-11111" in its first control.
// Each table has a range of ids of its own, far enough from the next that no number of rows
// a request can carry reaches it.

#include "crm/web/RecordFormPage.h"
#include "quarn/web/LListTable.h"

struct UploadedFile;

enum RelatedRowKind { kNoteRows = 0, kTodoRows = 1, kEventRows = 2, kContactRows = 3 };

inline constexpr int kNoteRowBase = 100000000;
inline constexpr int kTodoRowBase = 200000000;
inline constexpr int kEventRowBase = 300000000;
inline constexpr int kContactRowBase = 400000000;
inline constexpr int kRowIdStride = 10;
inline constexpr int kMaxRelatedRows = 10000000; // 10 x this stays inside a table's range
inline constexpr wchar_t kDeletedRowMark[] = L"-11111";

// The Add buttons under the tables.
inline constexpr int kAddNoteButton = 126;
inline constexpr int kAddTodoButton = 127;
inline constexpr int kAddEventButton = 128;
inline constexpr int kAddContactButton = 129;

class RelatedItemsWebPage : public RecordFormPage {
public:
    RelatedItemsWebPage(WebRequest& request, const RecordPageSpec& spec);
    // Deletes every temporary file of the request's uploads.
    ~RelatedItemsWebPage() override;

    // The page head and the editable-select style sheet.
    void WriteHead() override;

    LListTable& Table(RelatedRowKind kind) { return m_tables[kind]; }
    // Takes the file uploaded for the control off the request's list: its temporary file
    // (deleted with the page) and its name reduced to a plain file name. False when there is
    // none, it is empty, or its name is no plain file name.
    bool TakeUploadedFile(int controlId, wchar_t* tempPath, wchar_t* fileName);

protected:
    bool ReadRequestBody() override;
    // The hidden browser id of the upload progress.
    void WriteUploadId();
    // A table with its count control, then its Add button (not for Viewers).
    void WriteRelatedTable(RelatedRowKind kind);
    // The checks of the tables (the first failure shows its message).
    bool CheckRows(bool withContacts);
    // The rows of the tables, owned by the saved record.
    void SaveRows(const wchar_t* ownerId, int ownerType, bool withContacts);
    // Fills the tables with the owner's items (the contacts only when asked).
    void FillRows(const wchar_t* ownerId, int ownerType, bool withContacts);

private:
    UploadedFile* m_uploads = nullptr;
    LListTable m_tables[4];
    int m_browserId;
};

// The rows of one table (RelatedRows.cpp).
void WriteNoteRows(const BusinessOptions& business, RelatedItemsWebPage& page,
                   const wchar_t* ownerId, int ownerType);
void WriteTodoRows(const BusinessOptions& business, RelatedItemsWebPage& page,
                   const wchar_t* ownerId, int ownerType);
void WriteEventRows(const BusinessOptions& business, RelatedItemsWebPage& page,
                    const wchar_t* ownerId, int ownerType);
void WriteContactRows(const BusinessOptions& business, RelatedItemsWebPage& page,
                      const wchar_t* accountId);
bool CheckNoteRows(RelatedItemsWebPage& page);
bool CheckTodoRows(RelatedItemsWebPage& page);
bool CheckEventRows(RelatedItemsWebPage& page);
bool CheckContactRows(RelatedItemsWebPage& page);

void SaveNoteRows(RelatedItemsWebPage& page, const wchar_t* ownerId,
                  const BusinessOptions& business, int ownerType);
void SaveTodoRows(RelatedItemsWebPage& page, const wchar_t* ownerId,
                  const BusinessOptions& business, int ownerType);
void SaveEventRows(RelatedItemsWebPage& page, const wchar_t* ownerId,
                   const BusinessOptions& business, int ownerType);
void SaveContactRows(RelatedItemsWebPage& page, const wchar_t* accountId,
                     const BusinessOptions& business);

// The name of a table's row count control.
const wchar_t* RelatedRowCountControl(RelatedRowKind kind);

// The columns of the tables and the browser's row script (RelatedRowScript.cpp).
void AddRelatedColumns(LListTable* tables, bool withDelete);
void AddRelatedRowScript(LWebletPage& page);
