#pragma once
// The page "main" (also "entities"): a tab bar for the five record kinds and a sortable table
// of every record of the chosen kind in the user's business, with links to the record pages,
// delete and convert icons and an "Add New" button (none of those for a Viewer).

#include "quarn/web/LWebletPage.h"

class BusinessOptions;
class LListTable;

class EntityListWebPage : public LWebletPage {
public:
    explicit EntityListWebPage(WebRequest& request);
    // Slot 1: the list page's access check.
    bool RequireLogon() override;
    void WriteBody() override;

protected:
    // The tab bar under the banner.
    void WriteAboveContent() override;
};

// One row per record of the kind; withActions adds the delete (and for leads convert) icons.
void AddAccountRows(const BusinessOptions& options, LListTable& table, bool withActions);
void AddContactRows(const BusinessOptions& options, LListTable& table, bool withActions);
void AddLeadRows(const BusinessOptions& options, LListTable& table, bool withActions);
void AddTodoRows(const BusinessOptions& options, LListTable& table, bool withActions);
void AddEventRows(const BusinessOptions& options, LListTable& table, bool withActions);

void HandleEntityList(WebRequest& request);
