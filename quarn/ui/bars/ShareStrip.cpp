#include "quarn/ui/bars/ShareStrip.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/frame/FrameAddresses.h"

const ShareStrip::Icon ShareStrip::kIcons[kShareIconCount] = {
    {9316, 335, 336, L"Share Corvane on LinkedIn"},
    {9315, 333, 334, L"Share Corvane on StumbleUpon"},
    {9312, 331, 332, L"Share Corvane on Google+"},
    {9311, 329, 330, L"Share Corvane on Twitter"},
    {9310, 327, 328, L"Share Corvane on Facebook"},
};

void ShareStrip::Place(int right, int top, int minLeft) {
    m_right = right;
    m_top = top;
    m_autoHidden = Left() < minLeft;
}

int ShareStrip::Hit(int x, int y) const {
    if (!IsShown() || y < m_top || y >= m_top + kShareIconHeight || x >= m_right || x < Left())
        return -1;
    return (m_right - x - 1) / kShareIconWidth;
}

void ShareStrip::Draw(const LCanvas& canvas) {
    if (!IsShown())
        return;
    for (int i = 0; i < kShareIconCount; ++i) {
        int which = (i == hot || i == pressed) ? 1 : 0;
        LAlphaBitmapPair& pair = m_images[i][which];
        LoadAlphaBitmap(pair, which ? kIcons[i].hotImage : kIcons[i].normalImage);
        int x = m_right - (i + 1) * kShareIconWidth + (i == pressed ? 1 : 0);
        if (pair.normal)
            DrawAlphaBitmap(pair.normal, canvas.dc, x, m_top + (i == pressed ? 1 : 0));
    }
}

HMENU ShareStrip::BuildMenu() const {
    HMENU menu = CreatePopupMenu();
    for (int i = kShareIconCount - 1; i >= 0; --i)
        AppendMenuW(menu, MF_STRING, UINT_PTR(kIcons[i].commandId), kIcons[i].menuText);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kCmdHideShareIcons, L"Hide share icons");
    AppendMenuW(menu, MF_STRING | (IsShown() ? MF_GRAYED : 0), kCmdShowShareIcons,
                L"Show share icons");
    return menu;
}

bool ShareStrip::BuildShareAddress(int commandId, const wchar_t* homePage, wchar_t* out) {
    const size_t size = 2084;
    switch (commandId) {
    case 9310:
        FormatEscaped(out, size, L"%s?app_id=%s&display=page&href=%U&redirect_uri=%U",
                      kFacebookShare, kFacebookAppId, homePage, homePage);
        return true;
    case 9311: {
        wchar_t status[600];
        FormatEscaped(status, 600, L"I just downloaded Corvane Customer Database. Try it here: %s",
                      homePage);
        FormatEscaped(out, size, L"%s?status=%U", kTwitterShare, status);
        return true;
    }
    case 9312:
        FormatEscaped(out, size, L"%s%U", kGooglePlusShare, homePage);
        return true;
    case 9315:
        FormatEscaped(out, size, L"%s%U&title=Vantor+Software", kStumbleUponShare, homePage);
        return true;
    case 9316:
        FormatEscaped(out, size, L"%s%U&title=Vantor+Software&mini=true", kLinkedInShare, homePage);
        return true;
    default:
        return false;
    }
}

bool ShareStrip::OnCommand(int commandId, const wchar_t* homePage) {
    if (commandId == kCmdHideShareIcons) {
        m_userHidden = true;
        return true;
    }
    if (commandId == kCmdShowShareIcons) {
        m_userHidden = false;
        return true;
    }
    wchar_t address[2084];
    if (!BuildShareAddress(commandId, homePage, address))
        return false;
    ShellOpenFile(address);
    return true;
}
