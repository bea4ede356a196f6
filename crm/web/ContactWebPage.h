#pragma once
// The contact page "contactprop": the contact's fields, and the tables of its notes, to-dos and
// events.

#include "crm/web/RelatedItemsWebPage.h"

class ContactWebPage : public RelatedItemsWebPage {
public:
    explicit ContactWebPage(WebRequest& request);

    void LoadValues() override;
    void WriteBody() override;

protected:
    void JoinOlderFields(LRecord& record) override;
    void GetRecordName(const LRecord& record, wchar_t* out) override;
    int NameControl() const override { return 102; }
    bool CheckValues() override;
    void StoreValues(LRecord& record) override;
    void SaveRelated(LRecord& record) override;
};

void HandleContactProp(WebRequest& request);
