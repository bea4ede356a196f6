#include "crm/suite/SuiteLauncherDialog.h"

#include "crm/suite/MakerPages.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ShellOpen.h"

#include <commctrl.h>

#include <random>

namespace {

constexpr wchar_t kSelectedTabValue[] = L"SelectedTab";
constexpr wchar_t kDefaultCategory[] = L"Business";
constexpr int kSuiteIcon = 910;
constexpr int kLinkIcons[] = {316, 317, 318, 319};
constexpr int kLinkButtons[] = {kSuiteIndexButtonId, kSuiteNewsletterButtonId, kSuiteHomeButtonId,
                                kSuiteSiteButtonId};
constexpr int kLinkLabels[] = {kSuiteIndexLinkId, kSuiteNewsletterLinkId, kSuiteHomeLinkId};
constexpr COLORREF kLinkColor = RGB(0, 50, 198);
constexpr int kTabHeightRaise = 32;

int RandomBelow(int bound) {
    static std::minstd_rand generator(GetTickCount());
    return static_cast<int>(generator() % unsigned(bound));
}

} // namespace

SuiteLauncherDialog::SuiteLauncherDialog(const wchar_t* category)
    : m_requested(category ? category : L""), m_categories(SuiteCategories()) {}

void SuiteLauncherDialog::OnInitDialog() {
    SetCaption(L"Vantor Software Suite", m_window);
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                               MAKEINTRESOURCEW(kSuiteIcon), IMAGE_ICON, 0, 0,
                                               LR_DEFAULTSIZE | LR_SHARED));
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

    HWND tabs = Item(kSuiteTabsId);
    for (size_t i = 0; i < m_categories.size(); ++i) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(m_categories[i].c_str());
        SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    RECT tab = {};
    SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, tab.bottom - tab.top + kTabHeightRaise));

    int x = 0, y = 0, width = 0, height = 0;
    GetControlRect(kSuiteListId, &x, &y, &width, &height);
    DestroyWindow(Item(kSuiteListId));
    m_list.Create(this, kSuiteListId, x, y, width, height,
                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    m_list.Prepare(reinterpret_cast<HFONT>(SendMessageW(m_window, WM_GETFONT, 0, 0)));
    GetControlRect(kSuiteFeaturedId, &x, &y, &width, &height);
    DestroyWindow(Item(kSuiteFeaturedId));
    m_featured.Create(this, kSuiteFeaturedId, x, y, width, height);
    m_featured.Prepare();

    SendToItem(kSuiteSearchEditId, EM_SETCUEBANNER, TRUE,
               reinterpret_cast<LPARAM>(L"Search for more software"));
    for (int i = 0; i < 4; ++i)
        SetButtonIcon(kLinkButtons[i], kLinkIcons[i]);
    StyleAsHyperlink(kSuiteSiteLabelId);

    wchar_t stored[kSettingTextSize];
    ReadUserSetting(L"Settings", kSelectedTabValue, kDefaultCategory, stored);
    int selected = 0;
    for (size_t i = 0; i < m_categories.size(); ++i) {
        if (!m_requested.empty() && _wcsicmp(m_categories[i].c_str(), m_requested.c_str()) == 0) {
            selected = int(i);
            break;
        }
        if (_wcsicmp(m_categories[i].c_str(), stored) == 0)
            selected = int(i);
    }
    SendMessageW(tabs, TCM_SETCURSEL, selected, 0);
    ShowCategory(selected);
}

void SuiteLauncherDialog::OnDestroy() {
    int tab = CurrentTab();
    if (tab >= 0 && tab < int(m_categories.size()))
        WriteUserSetting(L"Settings", kSelectedTabValue, m_categories[tab].c_str());
}

int SuiteLauncherDialog::CurrentTab() const {
    return static_cast<int>(SendToItem(kSuiteTabsId, TCM_GETCURSEL, 0, 0));
}

void SuiteLauncherDialog::ShowCategory(int tab) {
    if (tab < 0 || tab >= int(m_categories.size()))
        return;
    const wchar_t* category = m_categories[tab].c_str();
    m_list.SetItems(BuildSuiteList(category, installedTest));
    m_featured.SetTasks(PickFeaturedTasks(category, RandomBelow));
}

bool SuiteLauncherDialog::ValidateOk() {
    if (GetFocus() == Item(kSuiteSearchEditId))
        Search();
    return false;
}

void SuiteLauncherDialog::OnHelp() {
    OpenHelpTopic(L"lnchsuitedialoglxa");
}

std::wstring SuiteLauncherDialog::SenderAddress() const {
    wchar_t address[kSettingTextSize];
    ReadSetting(L"Email", L"ReplyToEmail", L"", address);
    return address;
}

void SuiteLauncherDialog::Search() {
    wchar_t keywords[kSettingTextSize];
    GetControlTextTrimmed(kSuiteSearchEditId, keywords);
    if (!keywords[0]) {
        ShowBalloonTip(kSuiteSearchEditId, L"Please enter keywords to search for", TTI_INFO,
                       L"Search");
        FocusControl(kSuiteSearchEditId);
        return;
    }
    wchar_t address[2048];
    std::wstring email = SenderAddress();
    if (email.empty())
        FormatEscaped(address, 2048, L"%scgi-bin/search.exe?q=%U&site=%U", kMakerWebSite, keywords,
                      kMakerWebSite);
    else
        FormatEscaped(address, 2048, L"%scgi-bin/search.exe?q=%U&site=%U&email=%U", kMakerWebSite,
                      keywords, kMakerWebSite, email.c_str());
    ShellOpenFile(address);
}

void SuiteLauncherDialog::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    switch (id) {
    case kSuiteSearchButtonId:
        Search();
        break;
    case kSuiteIndexButtonId:
    case kSuiteIndexLinkId:
        if (id == kSuiteIndexButtonId || notification == STN_CLICKED)
            OpenMakerSitePage(L"+software/index.html");
        break;
    case kSuiteNewsletterButtonId:
    case kSuiteNewsletterLinkId:
        if (id == kSuiteNewsletterButtonId || notification == STN_CLICKED) {
            wchar_t address[1024];
            std::wstring email = SenderAddress();
            if (email.empty())
                FormatEscaped(address, 1024, L"%ssoftware/newsletter.html", kMakerWebSite);
            else
                FormatEscaped(address, 1024, L"%ssoftware/newsletter.html?email=%U",
                              kMakerWebSite, email.c_str());
            ShellOpenFile(address);
        }
        break;
    case kSuiteHomeButtonId:
    case kSuiteHomeLinkId:
    case kSuiteSiteButtonId:
    case kSuiteSiteLabelId:
        if (id == kSuiteHomeButtonId || id == kSuiteSiteButtonId || notification == STN_CLICKED)
            OpenMakerSitePage(L"+index.html");
        break;
    default:
        break;
    }
}

bool SuiteLauncherDialog::IsLinkLabel(HWND control) const {
    for (int label : kLinkLabels) {
        if (control && control == Item(label))
            return true;
    }
    return false;
}

INT_PTR SuiteLauncherDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORSTATIC && IsLinkLabel(reinterpret_cast<HWND>(lParam))) {
        auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, kLinkColor);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    if (message == WM_SETCURSOR && IsLinkLabel(reinterpret_cast<HWND>(wParam))) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        SetWindowLongPtrW(m_window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom == kSuiteTabsId && header->code == TCN_SELCHANGE) {
            ShowCategory(CurrentTab());
            return TRUE;
        }
    }
    return LWindow::WindowProc(message, wParam, lParam);
}

void SuiteLauncherDialog::StartProduct(const SuiteProduct& product) {
    int tab = CurrentTab();
    // A product installed meanwhile moves down the list with its "Run It Now" button.
    if (startProgram(product, m_window) && tab >= 0 && tab < int(m_categories.size()))
        m_list.SetItems(BuildSuiteList(m_categories[tab].c_str(), installedTest));
}

void SuiteLauncherDialog::OpenProductPage(const SuiteProduct& product) {
    OpenMakerSitePage(product.webPage);
}

void ShowSuiteDialog(HWND owner, const wchar_t* category) {
    SuiteLauncherDialog dialog(category);
    RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kSuiteTemplate));
}
