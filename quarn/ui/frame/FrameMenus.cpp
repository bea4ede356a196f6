#include "quarn/ui/frame/FrameMenus.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/ui/frame/HotkeyNames.h"

namespace {

// Writes "%s\t%s" with the key's name, or the text alone when there is no key.
void FormatItemText(wchar_t* out, size_t size, const wchar_t* text, UINT key) {
    wchar_t keyName[64] = L"";
    if (key && GetHotkeyDisplayName(key, keyName))
        FormatEscaped(out, size, L"%s\t%s", text, keyName);
    else
        FormatEscaped(out, size, L"%s", text);
}

} // namespace

const LMenuEntry kHelpMenuEntries[] = {
    {kCmdHelpContents, L"&Help Contents"},
    {kCmdHomePage, L"Corvane Home Page"},
    {0, nullptr},
    {-1, L"Share Corvane"},
    {9310, L"Share on Facebook"},
    {9311, L"Share on Twitter"},
    {9312, L"Share on Google+"},
    {9315, L"Share on StumbleUpon"},
    {9316, L"Share on LinkedIn"},
    {-1, nullptr},
    {0, nullptr},
    {kCmdSupportPage, L"Technical Support Page"},
    {kCmdForum, L"Discussion Forum"},
    {kCmdSuggestions, L"Send Improvement Suggestion or Feedback"},
    {kCmdBugReport, L"Send Bug Report"},
    {0, nullptr},
    {kCmdOptionalPrograms, L"&Install Optional Tools and Extras..."},
    {kCmdUpdateCheck, L"&Check for Updated Version..."},
    {kCmdNewsletter, L"Sign Up to Newsletter"},
    {0, nullptr},
    {kCmdFacebookPage, L"Like Vantor Software on Facebook"},
    {kCmdTwitterPage, L"Follow Vantor Software on Twitter"},
    {kCmdGooglePlusPage, L"Follow Vantor Software on Google+"},
    {0, nullptr},
    {kCmdCatalogue, L"Business Software Download Catalog"},
    {kCmdMakerHomePage, L"Vantor Software Home Page"},
    {0, nullptr},
    {kCmdAbout, L"&About Corvane..."},
};
const int kHelpMenuEntryCount = sizeof kHelpMenuEntries / sizeof kHelpMenuEntries[0];

LPopupMenu::LPopupMenu(const LShortcut* shortcuts, int shortcutCount)
    : m_root(CreatePopupMenu()), m_current(m_root), m_shortcuts(shortcuts),
      m_shortcutCount(shortcutCount) {}

LPopupMenu::~LPopupMenu() {
    DestroyMenu(m_root);
}

void LPopupMenu::AppendItem(UINT id, const wchar_t* text, UINT flags) {
    AppendItemWithShortcut(id, text, FindShortcutKey(m_shortcuts, m_shortcutCount, id), flags);
}

void LPopupMenu::AppendItemWithShortcut(UINT id, const wchar_t* text, UINT key, UINT flags) {
    wchar_t itemText[320];
    FormatItemText(itemText, 320, text, key);
    AppendMenuW(m_current, flags | MF_STRING, id, itemText);
}

void LPopupMenu::AppendSeparator() {
    AppendMenuW(m_current, MF_SEPARATOR, 0, nullptr);
}

void LPopupMenu::EnableItem(UINT id, bool enable) {
    EnableMenuItem(m_root, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void LPopupMenu::BeginSubmenu(const wchar_t* text) {
    HMENU submenu = CreatePopupMenu();
    AppendMenuW(m_current, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), text);
    m_current = submenu;
}

void LPopupMenu::EndSubmenu() {
    m_current = m_root;
}

UINT LPopupMenu::Track(HWND owner, int x, int y, UINT flags) {
    return UINT(TrackPopupMenu(m_root, flags | TPM_RETURNCMD, x, y, 0, owner, nullptr));
}
