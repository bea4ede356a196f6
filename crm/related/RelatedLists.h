#pragma once
// The lists under the property panels of the account, contact and lead windows: the notes
// (with their attachments), to-dos and events attached to the shown record, and an account's
// contacts. The operations here create and fill them and add, edit and delete their items
// through the quick-add dialogs; each takes the window and works on the list ids and the
// active related tab kept in it. RelatedItemLists attaches them to the record views.

#include "crm/views/ViewParts.h"

class BusinessOptions;
class EntityListWindow;
class LRecord;

// The owners of notes, to-dos and events.
enum RelatedOwnerType {
    kOwnerAccount = 1,
    kOwnerContact = 2,
    kOwnerLead = 3,
};

// The active related tab's values.
enum RelatedTab {
    kContactsTab = 0,
    kNotesTab = 1,
    kTodosTab = 2,
    kEventsTab = 3,
};

// Commands of the notes list's attachment menu: accounts 2010 to 2012, contacts and leads
// 2009 to 2011 (menu, open, select).
struct AttachmentCommands {
    int menu;
    int open;
    int select;
};
AttachmentCommands AttachmentCommandsOf(int ownerType);

// Creation, in the window's OnInitDialog once its tab control exists: the lists whose ids the
// window keeps (columns with saved widths, the delete cell, sorter, prompt, icon, row colours)
// and the Add, Edit and Delete buttons; the first tab's list is shown.
void CreateRelatedLists(EntityListWindow& window, int ownerType);
void CreateRelatedButtons(EntityListWindow& window);

// Shows or hides a list; shown, it becomes the active tab, and Edit and Delete are disabled.
void ShowRelatedContacts(EntityListWindow& window, bool show, int listId);
void ShowRelatedNotes(EntityListWindow& window, bool show, int listId);
void ShowRelatedTodos(EntityListWindow& window, bool show, int listId);
void ShowRelatedEvents(EntityListWindow& window, bool show, int listId);
// The tab control's selection changed: the list of the chosen tab is shown.
void ShowSelectedRelatedTab(EntityListWindow& window);

// The rows of the owner's items (nothing for an empty owner id). Filling the notes moves an
// attachment that lies outside the note's folder on a local drive into it.
void FillRelatedContacts(EntityListWindow& window, const wchar_t* ownerId);
void FillRelatedNotes(EntityListWindow& window, const wchar_t* ownerId, int ownerType);
void FillRelatedTodos(EntityListWindow& window, const wchar_t* ownerId, int ownerType);
void FillRelatedEvents(EntityListWindow& window, const wchar_t* ownerId, int ownerType);

// Add (4444), Edit (4446 or a double click) and Delete (4445 or a click on a row's cross) on
// the active tab's list.
void AddRelatedItem(const wchar_t* ownerId, EntityListWindow& window, int ownerType);
void EditRelatedItem(EntityListWindow& window);
void DeleteSelectedRelatedItems(EntityListWindow& window);
// Edit for exactly one selected row of the active list, Delete for at least one.
void UpdateRelatedButtons(EntityListWindow& window);

// The attachment menu of the notes list and its commands.
void ShowNoteAttachmentMenu(EntityListWindow& window, int ownerType);
// Hands the attachment of the first selected note to the shell, only when the file lies in
// that note's own attachment folder.
void OpenNoteAttachment(EntityListWindow& window);
void SelectNoteAttachment(EntityListWindow& window);

// Makes the account (view type 2) or contact (3) view current and selects the record of that
// list name there; nothing when the current view keeps its pending edit.
void OpenRelatedRecord(int viewType, EntityListWindow& window, const wchar_t* name);

// Deletes a note with its attachment folder; false for an empty id, a missing file or a failed
// delete.
bool DeleteNoteRecord(const wchar_t* noteId, const BusinessOptions& business);

// The file picker of "Select attachment" (a seam for tests): false when cancelled.
using AttachmentChooser = bool (*)(HWND owner, wchar_t* path);
void SetAttachmentChooser(AttachmentChooser chooser);

// The related lists as the record views' part.
class RelatedItemLists : public RelatedListsPart {
public:
    void CreateRelatedLists(EntityListWindow& window, int ownerType) override;
    void FillRelatedLists(EntityListWindow& window, const wchar_t* ownerId, int ownerType) override;
    void OnRelatedTabChanged(EntityListWindow& window) override;
    void OnRelatedCommand(EntityListWindow& window, int commandId, const wchar_t* ownerId,
                          int ownerType) override;
    void UpdateRelatedButtons(EntityListWindow& window) override;
    void OpenRelatedRecord(int viewType, EntityListWindow& window, const wchar_t* name) override;
};

// Attaches the related lists to ViewParts() (once, at the desktop start).
void AttachRelatedItemLists();
