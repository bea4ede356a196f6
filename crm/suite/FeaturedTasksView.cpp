#include "crm/suite/FeaturedTasksView.h"

#include <wchar.h>

namespace {

constexpr wchar_t kHeading[] = L"Featured Tasks";
constexpr wchar_t kTryItNow[] = L"Try It Now";
constexpr int kHeadingX = 10;
constexpr int kHeadingY = 2;
constexpr int kIconX = 18;
constexpr int kTextX = 30;
constexpr int kTryGap = 20;
constexpr int kFirstLineGap = 8;
constexpr int kLineGap = 6;
constexpr int kSuiteIconId = 315;
// Small enough to end where the text begins.
constexpr int kIconSize = 12;
constexpr COLORREF kTaskColor = RGB(0, 50, 198);
constexpr COLORREF kHotColor = RGB(30, 144, 0);

SIZE TextSize(HDC dc, HFONT font, const wchar_t* text) {
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    SelectObject(dc, old);
    return size;
}

void TextAt(HDC dc, HFONT font, COLORREF color, int x, int y, const wchar_t* text) {
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, color);
    TextOutW(dc, x, y, text, static_cast<int>(wcslen(text)));
    SelectObject(dc, old);
}

const wchar_t* ProductName(const SuiteTask* task) {
    const SuiteProduct* product = FindSuiteProduct(task->program);
    return product ? product->displayName : task->program;
}

} // namespace

FeaturedTasksView::~FeaturedTasksView() {
    if (m_icon)
        DestroyIcon(m_icon);
}

void FeaturedTasksView::Prepare() {
    m_plain.CreateFromControl(m_window, -2, false, false);
    m_underlined.CreateFromControl(m_window, -2, false, true);
    m_icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kSuiteIconId),
                                           IMAGE_ICON, kIconSize, kIconSize, LR_DEFAULTCOLOR));
    m_tip.Create(m_window);
}

void FeaturedTasksView::SetTasks(std::vector<const SuiteTask*> tasks) {
    m_tasks = std::move(tasks);
    m_hot = -1;
    m_lines.clear();
    // The lines are measured before the first paint, so a click finds them at once.
    HDC dc = GetDC(m_window);
    int y = kHeadingY + TextSize(dc, m_plain.Handle(), kHeading).cy + kFirstLineGap;
    for (const SuiteTask* task : m_tasks) {
        SIZE text = TextSize(dc, m_plain.Handle(), task->text);
        int height = text.cy > kIconSize ? text.cy : kIconSize;
        m_lines.push_back({kIconX, y, kTextX + text.cx, y + height});
        y += height + kLineGap;
    }
    ReleaseDC(m_window, dc);
    Invalidate();
}

void FeaturedTasksView::Draw(const LCanvas& canvas) {
    HDC dc = canvas.dc;
    FillRect(dc, &canvas.rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    TextAt(dc, m_plain.Handle(), RGB(0, 0, 0), kHeadingX, kHeadingY, kHeading);
    for (size_t i = 0; i < m_tasks.size() && i < m_lines.size(); ++i) {
        const RECT& line = m_lines[i];
        if (m_icon)
            DrawIconEx(dc, kIconX, line.top, m_icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
        bool hot = m_hot == int(i);
        TextAt(dc, hot ? m_underlined.Handle() : m_plain.Handle(), hot ? kHotColor : kTaskColor,
               kTextX, line.top, m_tasks[i]->text);
        TextAt(dc, m_underlined.Handle(), kHotColor, line.right + kTryGap, line.top, kTryItNow);
    }
}

int FeaturedTasksView::TaskAt(int x, int y) const {
    POINT point = {x, y};
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (PtInRect(&m_lines[i], point))
            return int(i);
    }
    return -1;
}

RECT FeaturedTasksView::TaskRect(int task) const {
    return task >= 0 && task < int(m_lines.size()) ? m_lines[task] : RECT{};
}

void FeaturedTasksView::SetHot(int task) {
    if (task != m_hot) {
        m_hot = task;
        Invalidate();
    }
    std::wstring text;
    if (task >= 0) {
        wchar_t tip[256];
        swprintf(tip, 256, L"Click to run %ls", ProductName(m_tasks[task]));
        text = tip;
    }
    m_tip.SetText(text);
    SetCursor(LoadCursorW(nullptr, task >= 0 ? IDC_HAND : IDC_ARROW));
}

void FeaturedTasksView::OnMouseMove(int x, int y) {
    SetHot(TaskAt(x, y));
}

void FeaturedTasksView::OnMouseLeave() {
    SetHot(-1);
}

void FeaturedTasksView::OnLButtonUp(int x, int y) {
    int task = TaskAt(x, y);
    if (task < 0)
        return;
    if (const SuiteProduct* product = FindSuiteProduct(m_tasks[task]->program))
        m_actions->StartProduct(*product);
}
