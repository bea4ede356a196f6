#pragma once
// The to-do page "todoprop": one to-do with its status, priority and owner. A plain form: the
// request loop reads its body.

#include "crm/web/RecordFormPage.h"

class TodoWebPage : public RecordFormPage {
public:
    explicit TodoWebPage(WebRequest& request);

    void LoadValues() override;
    void WriteBody() override;

protected:
    void GetRecordName(const LRecord& record, wchar_t* out) override;
    bool CheckValues() override;
    void StoreValues(LRecord& record) override;
};

void HandleTodoProp(WebRequest& request);
