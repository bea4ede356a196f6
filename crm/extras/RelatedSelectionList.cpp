#include "crm/extras/RelatedSelectionList.h"

#include "crm/extras/RelatedPrograms.h"
#include "quarn/ui/LWindow.h"

#include <wchar.h>

namespace {

constexpr wchar_t kIntroText[] =
    L"These options are not required for Corvane to function. They are optional extras that "
    L"may complement Corvane and provide additional functionality.\r\n\r\nSelect the tools you "
    L"might like to use:";
constexpr wchar_t kMakerText[] = L"by Vantor Software";
constexpr int kIntroHeight = 40;
constexpr int kRowHeight = 34;

int TextWidthDlu(LWindow* window, HWND control, const wchar_t* text) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    int unit = window->DluToPixelsX(100);
    return unit > 0 ? (size.cx * 100 + unit - 1) / unit + 2 : 100;
}

} // namespace

int RelatedSelectionList::Create(LWindow* window, int top, int width) {
    m_window = window;
    m_shownCount = 0;
    RelatedProgram* table = RelatedPrograms();
    for (RelatedProgram* row = table; row->displayName; ++row)
        row->flags &= 0x3F;

    window->CreateStatic(kRelatedIntroId, kIntroText);
    window->MoveControlDlu(7, kRelatedIntroId, top, width - 14, kIntroHeight);
    int y = top + kIntroHeight + 4;
    for (int i = 0; table[i].displayName && m_shownCount < kRelatedListRows; ++i) {
        if (!IsRelatedRowOffered(table[i]))
            continue;
        int line = m_shownCount++;
        m_rows[line] = i;
        table[i].flags |= kRelatedShown;
        window->CreateChildControl(kRelatedCheckBase + line, L"BUTTON", L"",
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0);
        window->MoveControlDlu(7, kRelatedCheckBase + line, y, 10, 10);
        HWND name = window->CreateChildControl(kRelatedNameBase + line, L"STATIC",
                                               table[i].displayName,
                                               WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0);
        if (!m_boldFont.Handle())
            m_boldFont.CreateFromControl(name, 0, true, false);
        SendMessageW(name, WM_SETFONT, reinterpret_cast<WPARAM>(m_boldFont.Handle()), TRUE);
        int nameWidth = TextWidthDlu(window, name, table[i].displayName);
        window->MoveControlDlu(20, kRelatedNameBase + line, y + 1, nameWidth, 9);
        window->CreateChildControl(kRelatedMakerBase + line, L"STATIC", kMakerText,
                                   WS_CHILD | WS_VISIBLE, 0);
        window->MoveControlDlu(24 + nameWidth, kRelatedMakerBase + line, y + 1,
                               width - 31 - nameWidth, 9);
        window->CreateChildControl(kRelatedDescriptionBase + line, L"STATIC",
                                   table[i].description, WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0);
        window->MoveControlDlu(20, kRelatedDescriptionBase + line, y + 11, width - 27, 20);
        y += kRowHeight;
    }
    window->CreateChildControl(kSelectAllId, L"BUTTON", L"Select all",
                               WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, 0);
    window->MoveControlDlu(7, kSelectAllId, y, 80, 10);
    ShowWindow(window->Item(kSelectAllId), m_shownCount > 1 ? SW_SHOW : SW_HIDE);
    return y + 14;
}

int RelatedSelectionList::CheckedCount() const {
    int count = 0;
    for (int line = 0; line < m_shownCount; ++line)
        count += IsChecked(line) ? 1 : 0;
    return count;
}

bool RelatedSelectionList::IsChecked(int line) const {
    return m_window && m_window->IsButtonChecked(kRelatedCheckBase + line);
}

bool RelatedSelectionList::OnCommand(int id, UINT notification) {
    if (id == kSelectAllId) {
        bool all = m_window->IsButtonChecked(kSelectAllId);
        for (int line = 0; line < m_shownCount; ++line)
            m_window->CheckButton(kRelatedCheckBase + line, all);
        return true;
    }
    for (int line = 0; line < m_shownCount; ++line) {
        if (id == kRelatedCheckBase + line) {
            UpdateSelectAll();
            return true;
        }
        if ((id == kRelatedNameBase + line || id == kRelatedDescriptionBase + line) &&
            notification == STN_CLICKED) {
            m_window->CheckButton(kRelatedCheckBase + line, !IsChecked(line));
            UpdateSelectAll();
            return true;
        }
    }
    return false;
}

void RelatedSelectionList::UpdateSelectAll() {
    m_window->CheckButton(kSelectAllId, m_shownCount > 0 && CheckedCount() == m_shownCount);
}

void RelatedSelectionList::RecordChosenRows() {
    RelatedProgram* table = RelatedPrograms();
    for (int line = 0; line < m_shownCount; ++line) {
        if (!IsChecked(line))
            continue;
        table[m_rows[line]].flags |= kRelatedChosen;
        ChosenRelatedMask() |= 1u << m_rows[line];
    }
}

bool WhiteDialogColors(UINT message, WPARAM wParam, INT_PTR* result) {
    switch (message) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        *result = reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
        return true;
    default:
        return false;
    }
}
