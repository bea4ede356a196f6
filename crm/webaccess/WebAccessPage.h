#pragma once
// The options sheet's "Web Access" page: web access on the local network and from the
// internet, their access addresses, the routing test and its status, and the advanced routing
// options. Every change is stored when it is made; OK stores nothing more.

#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/pages/LPropertyPage.h"

class LServiceEngineProxy;
class WebAccessPart;

enum WebAccessPageControl : int {
    kLocalAccessCheckId = 103,
    kLocalAccessLabelId = 107,
    kLocalAccessLinkId = 108,
    kPublicAccessCheckId = 110,
    kPublicAccessLabelId = 114,
    kPublicAccessLinkId = 115,
    kRunRoutingWizardId = 117,
    kRoutingStatusLabelId = 119,
    kRoutingStatusId = 120,
    kInstructionsLabelId = 122,
    kInstructionsLinkId = 123,
    kAdvancedRoutingId = 125,
};
constexpr int kWebAccessPageTemplate = 57;

constexpr COLORREF kRoutingProblemColor = 0x0000FF;
constexpr COLORREF kRoutingFineColor = 0x1A7D3A;
extern const wchar_t kRoutingFineText[];       // "Your network is configured properly"
extern const wchar_t kRoutingUntestedText[];   // "The current configuration has not been tested. ..."
extern const wchar_t kPerUserWebAccessText[];  // "This feature requires Corvane to be installed by ..."
extern const wchar_t kPerUserWebAccessCaption[]; // "Error starting web access"

class WebAccessPage : public LPropertyPage {
public:
    // The switch goes through the part (with the desktop's service proxy, when there is one).
    explicit WebAccessPage(WebAccessPart& part) : m_part(part) {}

    void OnInitDialog() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    void UpdateControls() override;
    void OnHelp() override;
    // The status text in its colour on the page's background.
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnLocalAccessClicked();
    // 110, 117 and, after the advanced dialog, 125.
    void OnPublicAccessChanged(bool runWizard);
    // Settings per user cannot run the service: the box is cleared again. True when refused.
    bool RefusePerUser(int checkId);
    void ShowStatus();
    void SetStatusColor(COLORREF color);
    void ShowAccessLinks();

    WebAccessPart& m_part;
    LFont m_boldFont;
    COLORREF m_statusColor = kRoutingProblemColor;
};
