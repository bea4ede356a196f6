#include "crm/extras/RelatedProgramsPart.h"

#include "crm/extras/RelatedOfferDialog.h"
#include "crm/extras/RelatedPrograms.h"
#include "crm/extras/RelatedProgramsWizard.h"
#include "crm/suite/SuiteLauncherDialog.h"
#include "quarn/ui/frame/FrameParts.h"

namespace {

class RelatedProgramsPart : public LFrameRelatedPrograms {
public:
    bool HasRelatedProgramsToOffer() override { return ::HasRelatedProgramsToOffer(); }
    void RunRelatedProgramsWizard(HWND frame) override { ::RunRelatedProgramsWizard(frame); }
    void ShowSuiteDialog(HWND frame, const wchar_t* category) override {
        ::ShowSuiteDialog(frame, category);
    }
    void ShowRelatedProgramsOffer(HWND frame) override { ::ShowRelatedProgramsOffer(frame); }
};

} // namespace

void AttachRelatedPrograms(LFrameParts& parts) {
    static RelatedProgramsPart part;
    parts.relatedPrograms = &part;
}
