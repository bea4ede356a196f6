#include "crm/extras/RelatedStartDialog.h"

#include "crm/extras/RelatedPrograms.h"
#include "crm/extras/RelatedSelectionList.h"
#include "quarn/install/CompanionDownloads.h"
#include "quarn/threads/LJobContext.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/frame/FrameAddresses.h"

namespace {

constexpr int kStartTemplate = 64;
constexpr int kLaunchAllId = 101;
constexpr int kNameBase = 110;
constexpr int kDescriptionBase = 120;
constexpr int kFirstRowTop = 32;
constexpr int kRowSpacing = 40;
constexpr int kDialogWidth = 300;

void StartRow(const RelatedProgram& row) {
    LCompanionProgram companion;
    companion.program = row.programName;
    companion.setupName = row.setupName;
    companion.displayName = row.displayName;
    companion.currentLocationsOnly = IsPrimarySitePage(row.webPage);
    LPlainJobContext job;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    GetCompanionDownloads().InstallAndRunCompanion(job, companion);
    SetCursor(old);
}

class RelatedStartDialog : public LWindow {
public:
    void OnInitDialog() override {
        RelatedProgram* table = RelatedPrograms();
        int y = kFirstRowTop;
        for (int i = 0; table[i].displayName && m_count < kRelatedListRows; ++i) {
            if (!(table[i].flags & kRelatedChosen))
                continue;
            int line = m_count;
            m_rows[m_count++] = i;
            HWND name = CreateChildControl(kNameBase + line, L"STATIC", table[i].displayName,
                                           WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0);
            if (!m_bold.Handle())
                m_bold.CreateFromControl(name, 0, true, false);
            SendMessageW(name, WM_SETFONT, reinterpret_cast<WPARAM>(m_bold.Handle()), TRUE);
            MoveControlDlu(7, kNameBase + line, y, kDialogWidth - 14, 10);
            CreateChildControl(kDescriptionBase + line, L"STATIC", table[i].description,
                               WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0);
            MoveControlDlu(7, kDescriptionBase + line, y + 11, kDialogWidth - 14, 24);
            y += kRowSpacing;
        }
        ShowWindow(Item(kLaunchAllId), m_count > 1 ? SW_SHOW : SW_HIDE);
        MoveControlDlu(kDialogWidth - 7 - 50 - 4 - 55, kLaunchAllId, y, 55, 14);
        MoveControlDlu(kDialogWidth - 7 - 50, IDCANCEL, y, 50, 14);
        RECT client = {0, 0, kDialogWidth, y + 21};
        MapDialogRect(m_window, &client);
        AdjustWindowRectEx(&client, GetWindowLongW(m_window, GWL_STYLE), FALSE,
                           GetWindowLongW(m_window, GWL_EXSTYLE));
        SetWindowPos(m_window, nullptr, 0, 0, client.right - client.left,
                     client.bottom - client.top, SWP_NOMOVE | SWP_NOZORDER);
    }
    void OnCommand(WPARAM wParam, UINT notification) override {
        int id = LOWORD(wParam);
        if (id == kLaunchAllId) {
            for (int line = 0; line < m_count; ++line)
                StartRow(RelatedPrograms()[m_rows[line]]);
            return;
        }
        int line = RowOfControl(id);
        if (line >= 0 && notification == STN_CLICKED)
            StartRow(RelatedPrograms()[m_rows[line]]);
    }
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETCURSOR &&
            RowOfControl(GetDlgCtrlID(reinterpret_cast<HWND>(wParam))) >= 0) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            SetWindowLongPtrW(m_window, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        INT_PTR result = 0;
        if (WhiteDialogColors(message, wParam, &result))
            return result;
        return LWindow::WindowProc(message, wParam, lParam);
    }

private:
    int RowOfControl(int id) const {
        for (int line = 0; line < m_count; ++line) {
            if (id == kNameBase + line || id == kDescriptionBase + line)
                return line;
        }
        return -1;
    }

    int m_rows[kRelatedListRows] = {};
    int m_count = 0;
    LFont m_bold;
};

} // namespace

void ShowRelatedProgramsStart(HWND owner) {
    RelatedStartDialog dialog;
    RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kStartTemplate));
}
