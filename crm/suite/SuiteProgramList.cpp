#include "crm/suite/SuiteProgramList.h"

#include "crm/suite/SuiteDrawing.h"

#include <wchar.h>

namespace {

constexpr int kTextX = 10;
constexpr int kFirstTop = 6;
constexpr int kItemGap = 12;
constexpr int kMinimumItemHeight = 24;
constexpr int kButtonRightGap = 8;
constexpr int kButtonLeftGap = 86;
constexpr int kButtonHeight = 24;
constexpr int kTextRoom = 111;
constexpr COLORREF kNameColor = RGB(0, 50, 198);
constexpr COLORREF kHotDescriptionColor = RGB(10, 48, 0);

int MeasureText(HDC dc, HFONT font, const wchar_t* text, int width, UINT flags) {
    HGDIOBJ old = SelectObject(dc, font);
    RECT rect = {0, 0, width, 0};
    DrawTextW(dc, text, -1, &rect, flags | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    return rect.bottom;
}

void DrawTextIn(HDC dc, HFONT font, COLORREF color, const wchar_t* text, RECT rect, UINT flags) {
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, color);
    DrawTextW(dc, text, -1, &rect, flags | DT_NOPREFIX);
    SelectObject(dc, old);
}

bool Inside(const RECT& rect, int x, int y) {
    POINT point = {x, y};
    return PtInRect(&rect, point) != FALSE;
}

} // namespace

void SuiteProgramList::Prepare(HFONT dialogFont) {
    m_normal = dialogFont;
    m_bold.CreateFromControl(m_window, 0, true, false);
    m_boldUnderlined.CreateFromControl(m_window, 0, true, true);
    m_tip.Create(m_window);
}

void SuiteProgramList::SetItems(std::vector<SuiteListItem> items) {
    m_items = std::move(items);
    m_hot = {};
    m_pressed = -1;
    m_vPos = 0;
    UpdateScrollRanges();
    Invalidate();
}

void SuiteProgramList::DrawContent(const LCanvas& canvas, int* height, int* width,
                                   bool measureOnly) {
    RECT client;
    GetClientRect(m_window, &client);
    int listWidth = client.right;
    int textWidth = listWidth - kTextRoom;
    HDC dc = canvas.dc;
    if (!measureOnly) {
        FillRect(dc, &canvas.rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
    }
    m_layouts.assign(m_items.size(), Layout{});
    int y = kFirstTop - m_vPos;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const SuiteListItem& item = m_items[i];
        int nameHeight = MeasureText(dc, m_bold.Handle(), item.product->displayName, textWidth,
                                     DT_SINGLELINE);
        int descriptionHeight = MeasureText(dc, m_normal, item.product->description, textWidth,
                                            DT_WORDBREAK);
        int itemHeight = nameHeight + descriptionHeight + 1;
        if (itemHeight < kMinimumItemHeight)
            itemHeight = kMinimumItemHeight;
        Layout& layout = m_layouts[i];
        layout.item = {0, y, listWidth, y + itemHeight};
        SIZE nameSize = {};
        HGDIOBJ old = SelectObject(dc, m_bold.Handle());
        GetTextExtentPoint32W(dc, item.product->displayName,
                              static_cast<int>(wcslen(item.product->displayName)), &nameSize);
        SelectObject(dc, old);
        layout.name = {kTextX, y, kTextX + nameSize.cx, y + nameHeight};
        layout.description = {kTextX, y + nameHeight, kTextX + textWidth,
                              y + nameHeight + descriptionHeight};
        int buttonTop = y + (itemHeight - kButtonHeight) / 2;
        layout.button = {listWidth - kButtonLeftGap, buttonTop, listWidth - kButtonRightGap,
                         buttonTop + kButtonHeight};
        if (!measureOnly) {
            bool hotItem = m_hot.item == int(i);
            bool hotName = hotItem && m_hot.part == Part::Name;
            DrawTextIn(dc, hotName ? m_boldUnderlined.Handle() : m_bold.Handle(), kNameColor,
                       item.product->displayName, layout.name, DT_SINGLELINE);
            DrawTextIn(dc, m_normal, hotItem ? kHotDescriptionColor : RGB(0, 0, 0),
                       item.product->description, layout.description, DT_WORDBREAK);
            SuiteButtonState state = SuiteButtonState::Normal;
            if (m_pressed == int(i))
                state = SuiteButtonState::Pressed;
            else if (hotItem && m_hot.part == Part::Button)
                state = SuiteButtonState::Hot;
            DrawSuiteButton(dc, layout.button, item.installed, state, m_normal);
        }
        y += itemHeight + kItemGap;
    }
    *height = y + m_vPos;
    *width = 0;
}

SuiteProgramList::Hit SuiteProgramList::HitTest(int x, int y) const {
    for (size_t i = 0; i < m_layouts.size(); ++i) {
        const Layout& layout = m_layouts[i];
        if (Inside(layout.button, x, y))
            return {int(i), Part::Button};
        if (Inside(layout.name, x, y))
            return {int(i), Part::Name};
        if (Inside(layout.item, x, y))
            return {int(i), Part::Item};
    }
    return {};
}

RECT SuiteProgramList::ButtonRect(int item) const {
    return item >= 0 && item < int(m_layouts.size()) ? m_layouts[item].button : RECT{};
}

RECT SuiteProgramList::NameRect(int item) const {
    return item >= 0 && item < int(m_layouts.size()) ? m_layouts[item].name : RECT{};
}

void SuiteProgramList::Track(const Hit& hit) {
    if (hit.item != m_hot.item || hit.part != m_hot.part) {
        m_hot = hit;
        Invalidate();
    }
    std::wstring text;
    if (hit.item >= 0) {
        const SuiteListItem& item = m_items[hit.item];
        wchar_t tip[256] = {};
        if (hit.part == Part::Name)
            swprintf(tip, 256, L"Click to visit the webpage for %ls", item.product->displayName);
        else if (hit.part == Part::Button)
            swprintf(tip, 256, item.installed ? L"Click to run %ls" : L"Click to install and run %ls",
                     item.product->displayName);
        text = tip;
    }
    m_tip.SetText(text);
    SetCursor(LoadCursorW(nullptr, hit.part == Part::Name || hit.part == Part::Button ? IDC_HAND
                                                                                       : IDC_ARROW));
}

void SuiteProgramList::OnMouseMove(int x, int y) {
    Track(HitTest(x, y));
}

void SuiteProgramList::OnMouseLeave() {
    m_pressed = -1;
    Track({});
}

void SuiteProgramList::OnLButtonDown(int x, int y) {
    Hit hit = HitTest(x, y);
    if (hit.part == Part::Button) {
        m_pressed = hit.item;
        SetCapture(m_window);
        Invalidate();
    }
}

void SuiteProgramList::OnLButtonUp(int x, int y) {
    Hit hit = HitTest(x, y);
    int pressed = m_pressed;
    if (pressed >= 0) {
        m_pressed = -1;
        ReleaseCapture();
        Invalidate();
    }
    if (hit.item < 0)
        return;
    const SuiteProduct& product = *m_items[hit.item].product;
    if (hit.part == Part::Button && pressed == hit.item)
        m_actions->StartProduct(product);
    else if (hit.part == Part::Name)
        m_actions->OpenProductPage(product);
}

void SuiteProgramList::OnRButtonUp(int x, int y) {
    Hit hit = HitTest(x, y);
    if (hit.item < 0)
        return;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kSuiteLaunchCommand, L"Launch...");
    POINT point = {x, y};
    ClientToScreen(m_window, &point);
    int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0,
                                m_window, nullptr);
    DestroyMenu(menu);
    if (chosen == kSuiteLaunchCommand)
        m_actions->StartProduct(*m_items[hit.item].product);
}
