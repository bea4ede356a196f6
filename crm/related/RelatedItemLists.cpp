#include "crm/related/RelatedLists.h"

#include "crm/contacts/ContactListWindow.h"
#include "crm/main/MainWindow.h"
#include "crm/views/AccountListWindow.h"

void RelatedItemLists::CreateRelatedLists(EntityListWindow& window, int ownerType) {
    ::CreateRelatedLists(window, ownerType);
}

void RelatedItemLists::FillRelatedLists(EntityListWindow& window, const wchar_t* ownerId,
                                        int ownerType) {
    if (ownerType == kOwnerAccount)
        FillRelatedContacts(window, ownerId);
    FillRelatedNotes(window, ownerId, ownerType);
    FillRelatedTodos(window, ownerId, ownerType);
    FillRelatedEvents(window, ownerId, ownerType);
}

void RelatedItemLists::OnRelatedTabChanged(EntityListWindow& window) {
    ShowSelectedRelatedTab(window);
}

void RelatedItemLists::OnRelatedCommand(EntityListWindow& window, int commandId,
                                        const wchar_t* ownerId, int ownerType) {
    AttachmentCommands attachment = AttachmentCommandsOf(ownerType);
    if (commandId == attachment.menu)
        ShowNoteAttachmentMenu(window, ownerType);
    else if (commandId == attachment.open)
        OpenNoteAttachment(window);
    else if (commandId == attachment.select)
        SelectNoteAttachment(window);
    else if (commandId == kCmdRelatedAdd)
        AddRelatedItem(ownerId, window, ownerType);
    else if (commandId == kCmdRelatedEdit)
        EditRelatedItem(window);
    else if (commandId == kCmdRelatedDelete)
        DeleteSelectedRelatedItems(window);
    else if (commandId == kCmdRelatedSelectionChanged)
        ::UpdateRelatedButtons(window);
}

void RelatedItemLists::UpdateRelatedButtons(EntityListWindow& window) {
    ::UpdateRelatedButtons(window);
}

void RelatedItemLists::OpenRelatedRecord(int viewType, EntityListWindow& window,
                                         const wchar_t* name) {
    ::OpenRelatedRecord(viewType, window, name);
}

void OpenRelatedRecord(int viewType, EntityListWindow& window, const wchar_t* name) {
    MainWindow* main = window.Main();
    if (!main || !name)
        return;
    if (viewType == 2) {
        auto* accounts = dynamic_cast<AccountListWindow*>(main->View(ViewKind::kAccounts));
        if (!accounts || !main->SwitchToView(ViewKind::kAccounts))
            return;
        accounts->ShowMenu();
        accounts->SelectByName(name);
    } else if (viewType == 3) {
        auto* contacts = dynamic_cast<ContactListWindow*>(main->View(ViewKind::kContacts));
        if (!contacts || !main->SwitchToView(ViewKind::kContacts))
            return;
        contacts->ShowMenu();
        contacts->SelectByName(name);
    }
}

void AttachRelatedItemLists() {
    static RelatedItemLists lists;
    ViewParts().relatedLists = &lists;
}
