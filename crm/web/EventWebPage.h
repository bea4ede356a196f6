#pragma once
// The event page "eventprop": one calendar event with its owner, duration, start and reminder.

#include "crm/web/RelatedItemsWebPage.h"

class EventWebPage : public RelatedItemsWebPage {
public:
    explicit EventWebPage(WebRequest& request);

    void LoadValues() override;
    void WriteBody() override;

protected:
    void GetRecordName(const LRecord& record, wchar_t* out) override;
    bool CheckValues() override;
    void StoreValues(LRecord& record) override;
};

void HandleEventProp(WebRequest& request);
