#pragma once
// The account page "accountprop": the account's fields, and the tables of its notes, to-dos,
// events and contacts.

#include "crm/web/RelatedItemsWebPage.h"

class AccountWebPage : public RelatedItemsWebPage {
public:
    explicit AccountWebPage(WebRequest& request);

    void LoadValues() override;
    void WriteBody() override;

protected:
    void JoinOlderFields(LRecord& record) override;
    void GetRecordName(const LRecord& record, wchar_t* out) override;
    bool CheckValues() override;
    void StoreValues(LRecord& record) override;
    void SaveRelated(LRecord& record) override;

private:
    // The account name before this save (the company follows a rename of its account).
    wchar_t m_oldName[260] = {};
};

void HandleAccountProp(WebRequest& request);
