#pragma once
// The lead page "leadprop": the lead's fields, and the tables of its notes, to-dos and events.

#include "crm/web/RelatedItemsWebPage.h"

class LeadWebPage : public RelatedItemsWebPage {
public:
    explicit LeadWebPage(WebRequest& request);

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

void HandleLeadProp(WebRequest& request);
