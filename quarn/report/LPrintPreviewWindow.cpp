#include "quarn/report/LPrintPreviewWindow.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/report/PrintRunner.h"
#include "quarn/report/PrinterDialog.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/ui/MenuTable.h"
#include "quarn/ui/frame/FrameMenus.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr wchar_t kPreviewSection[] = L"PrintPreview";
constexpr UINT_PTR kShowPageTimer = 1;

const LMenuEntry kPreviewMenu[] = {
    {-1, L"&Preview"},
    {kPreviewPrint, L"&Print"},
    {-1, nullptr},
};

const LMenuEntry kPreviewHelpMenu[] = {
    {kCmdHelpContents, L"&Help Contents"},
    {0, nullptr},
    {kCmdHomePage, L"Corvane Customer Database Home Page"},
    {kCmdSupportPage, L"Technical Support Page"},
    {kCmdForum, L"Discussion Forum"},
    {kCmdSuggestions, L"Send Improvement Suggestion or Feedback"},
    {kCmdBugReport, L"Send Bug Report"},
    {kCmdMakerHomePage, L"Vantor Software Home Page"},
    {0, nullptr},
    {kCmdOptionalPrograms, L"&Install Optional Tools and Extras..."},
    {0, nullptr},
    {kCmdAbout, L"&About Corvane Customer Database..."},
};

// The keys the preview handles come first; Help and Close only name their keys in the menus
// (F1 reaches the window as WM_HELP, Escape closes it in OnKeyDown).
const LShortcut kPreviewKeys[] = {
    {kKeyCtrl | 'P', kPreviewPrint}, {VK_PRIOR, kPreviewPrevious}, {VK_NEXT, kPreviewNext},
    {VK_F1, kCmdHelpContents},       {VK_ESCAPE, kCmdExitTurnOff},
};
constexpr int kHandledKeyCount = 3;
constexpr int kMenuKeyCount = int(sizeof kPreviewKeys / sizeof kPreviewKeys[0]);

void BuildHelpMenu(HMENU bar, LFrameParts& parts) {
    HMENU help = CreatePopupMenu();
    int cursor = 0;
    AppendMenuEntries(help, kPreviewHelpMenu, &cursor,
                      int(sizeof kPreviewHelpMenu / sizeof kPreviewHelpMenu[0]), kPreviewKeys,
                      kMenuKeyCount);
    if (!parts.relatedPrograms->HasRelatedProgramsToOffer()) {
        // The separator after it goes too, so two never meet.
        int position = -1;
        for (int i = 0, count = GetMenuItemCount(help); i < count; ++i) {
            if (GetMenuItemID(help, i) == UINT(kCmdOptionalPrograms))
                position = i;
        }
        if (position >= 0) {
            DeleteMenu(help, UINT(position), MF_BYPOSITION);
            DeleteMenu(help, UINT(position), MF_BYPOSITION);
        }
    }
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(help), L"&Help");
}

} // namespace

const wchar_t kPreviewMemoryText[] =
    L"The print preview cannot be shown: there is not enough memory for its pages.";

LPrintPreviewWindow::LPrintPreviewWindow(LPrintJob& job, int paperCode, LFrameParts& parts)
    : LModelessFrame(kPreviewSection, parts), m_job(job), m_paperCode(paperCode),
      m_pane(job, paperCode) {}

void LPrintPreviewWindow::OnInitDialog() {
    CreateStatusBar(m_window, &m_statusBar);
    wchar_t product[128];
    FormatEscaped(product, 128, L"Corvane Customer Database %s", kProgramVersion);
    SetStatusText(0, product);
    SetCaption(L"Preview", m_window);

    BuildMenuBarFromTable(m_window, kPreviewMenu, int(sizeof kPreviewMenu / sizeof kPreviewMenu[0]),
                          kPreviewKeys, kMenuKeyCount);
    HMENU bar = ::GetMenu(m_window);
    if (HMENU preview = GetSubMenu(bar, 0)) {
        wchar_t close[260];
        FormatMenuItemText(L"Close", kCmdExitTurnOff, kPreviewKeys, kMenuKeyCount, close);
        AppendMenuW(preview, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(preview, MF_STRING, kCmdExitTurnOff, close);
    }
    BuildHelpMenu(bar, m_parts);
    DrawMenuBar(m_window);
    if (m_toolbar.Create(this)) {
        m_toolbar.AddSuiteButton();
        m_toolbar.AddHelpButton();
        m_toolbar.AddMoreButton();
    }

    m_pane.Create(this, kPreviewPaneId, 0, 0, 0, 0, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                  WS_EX_CLIENTEDGE);
    m_pane.UpdateScrollRanges();
    m_renderFailed = !m_pane.RenderPages();

    AddTimerHandler(this);
    SetTimer(m_window, kShowPageTimer, 100, nullptr);
    UpdateControls();
}

void LPrintPreviewWindow::OnDestroy() {
    if (m_window)
        SaveWindowPlacement(m_window, kPreviewSection);
    for (int part = 0; part < kFrameStatusParts; ++part)
        m_statusTexts[part][0] = 0;
}

void LPrintPreviewWindow::OnHelp() {
    OpenHelpTopic(L"printpreview");
}

void LPrintPreviewWindow::UpdateControls() {
    HWND toolbar = m_toolbar.Handle();
    if (!toolbar)
        return;
    long count = long(PageCount());
    SendMessageW(toolbar, TB_ENABLEBUTTON, kPreviewNext, MAKELONG(m_index < count - 1, 0));
    SendMessageW(toolbar, TB_ENABLEBUTTON, kPreviewPrevious, MAKELONG(m_index > 0, 0));
}

void LPrintPreviewWindow::OnCommand(WPARAM wParam, UINT) {
    int id = LOWORD(wParam);
    switch (id) {
    case kPreviewPrint:
        PrintReport();
        break;
    case kPreviewNext:
        if (m_index < long(PageCount()) - 1) {
            ++m_index;
            ShowCurrentPage();
        }
        break;
    case kPreviewPrevious:
        if (m_index > 0) {
            --m_index;
            ShowCurrentPage();
        }
        break;
    default:
        break;
    }
    if (m_window)
        HandleStandardCommand(this, id);
}

void LPrintPreviewWindow::OnFrameSize(int width, int height) {
    int top = 0;
    if (HWND toolbar = m_toolbar.Handle()) {
        m_toolbar.Layout();
        RECT rect = {};
        GetWindowRect(toolbar, &rect);
        top = rect.bottom - rect.top;
    }
    int statusHeight = DockStatusBar(width);
    if (m_pane.Handle())
        MoveWindow(m_pane.Handle(), 0, top, width, std::max(0, height - top - statusHeight), TRUE);
}

bool LPrintPreviewWindow::OnKeyDown(UINT key) {
    if (key == VK_ESCAPE) {
        EndDialog(IDCANCEL);
        return true;
    }
    for (int i = 0; i < kHandledKeyCount; ++i) {
        if (kPreviewKeys[i].key == key) {
            SendMessageW(m_window, WM_COMMAND, kPreviewKeys[i].commandId, 0);
            return true;
        }
    }
    return false;
}

void LPrintPreviewWindow::OnTimer(UINT_PTR id) {
    if (id == kShowPageTimer)
        ShowCurrentPage();
}

void LPrintPreviewWindow::ShowCurrentPage() {
    if (m_renderFailed || !m_pane.ShowPage(FindPreviewPage(m_pane.Pages(), m_index))) {
        StopWithMessage();
        return;
    }
    m_pane.UpdateScrollRanges();
    wchar_t text[64];
    FormatEscaped(text, 64, L"Page %d of %lu", m_index + 1, PageCount());
    SetStatusText(1, text);
    UpdateControls();
    SIZE client = GetClientSize(m_window);
    OnFrameSize(client.cx, client.cy);
}

void LPrintPreviewWindow::PrintReport() {
    PrintSettings settings;
    InitPrintSettings(settings);
    settings.landscape = 0;
    settings.paperFormat = PaperFormatFromPaperCode(m_paperCode);
    RunPrintJob(m_job, settings, m_window);
}

void LPrintPreviewWindow::StopWithMessage() {
    PrintUi().ShowMessage(m_window, kPreviewMemoryText, L"Print Preview", MB_ICONERROR);
    EndDialog(IDCANCEL);
}
