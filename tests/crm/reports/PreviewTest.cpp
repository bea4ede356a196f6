// The print preview window under Wine and Xvfb: paging with the keys, the toolbar's states,
// closing, the kept placement, pages that cannot be shown, a long report's memory, and the
// frame commands of its menus.

#include "PreviewScript.h"
#include "ReportFixture.h"

#include "crm/reports/ReportCommands.h"
#include "crm/reports/ReportDelivery.h"
#include "quarn/report/LPrintPreviewWindow.h"
#include "quarn/report/PrinterDialog.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/frame/FrameMenus.h"

#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

HWND ToolbarOf(HWND preview) {
    return GetDlgItem(preview, kToolbarControlId);
}

bool ButtonEnabled(HWND preview, int command) {
    return SendMessageW(ToolbarOf(preview), TB_ISBUTTONENABLED, WPARAM(command), 0) != 0;
}

// A report of plain numbered lines, as many pages as asked.
class LinesJob : public LPrintJob {
public:
    explicit LinesJob(int pages) : m_pages(pages) {}
    void Render(LPageCanvas& canvas) override {
        canvas.UseFont(kReportTableRegular);
        for (int page = 1; page <= m_pages && !canvas.Failed(); ++page) {
            canvas.BeginPage();
            int y = canvas.LengthY(0.75);
            for (int line = 1; y < canvas.PageHeight() - canvas.LengthY(0.75); ++line) {
                std::wstring text = L"Page " + std::to_wstring(page) + L" line " +
                                    std::to_wstring(line) + L": Acme Ltd, 1 Anvil Road, Perth";
                canvas.DrawTextLine(text.c_str(), text.size(), canvas.LengthX(0.75), y);
                y += canvas.LineHeight();
            }
            canvas.FinishPage();
        }
    }
    bool Prepare(HWND, PrintSettings&) override { return true; }

private:
    int m_pages;
};

// How many pages the preview makes of the job (the pages recorded as the window would).
unsigned long PreviewPageCount(LPrintJob& job) {
    LPreviewPageList pages;
    {
        LPreviewPageSink sink(nullptr, 0, pages);
        job.Render(sink);
    }
    unsigned long count = pages.count;
    FreePreviewPages(pages);
    return count;
}

class RecordingProductInfo : public LFrameProductInfo {
public:
    void ShowAboutBox(HWND frame) override { aboutOwner = frame; }
    HWND aboutOwner = nullptr;
};

class RecordingRelatedPrograms : public LFrameRelatedPrograms {
public:
    bool HasRelatedProgramsToOffer() override { return offered > 0; }
    void ShowSuiteDialog(HWND, const wchar_t* category) override { suiteCategory = category; }
    void RunRelatedProgramsWizard(HWND) override { ++wizardRuns; }
    int offered = 0;
    std::wstring suiteCategory;
    int wizardRuns = 0;
};

class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.IsActive());
        owner = CreateWindowExW(0, L"STATIC", L"Report owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                                40, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        if (owner)
            DestroyWindow(owner);
    }
    // Runs the preview modally with the script; answers whether every step ran.
    bool Run(LPrintPreviewWindow& preview, std::vector<Step> steps) {
        PreviewScript script(std::move(steps));
        RunSoon([&] { script.preview = preview.Handle(); }, 1);
        LModelessFrame::RunModal(&preview, owner);
        return script.Finished();
    }
    // A step that waits for the status text of the page.
    Step WaitForPage(LPrintPreviewWindow& preview, const wchar_t* text) {
        return [&preview, text] { return StatusPart(preview.Handle(), 1) == text; };
    }
    Step Press(LPrintPreviewWindow& preview, UINT key) {
        return [&preview, key] {
            PressKey(preview.Handle(), key);
            return true;
        };
    }

    RegistrySandbox sandbox;
    HWND owner = nullptr;
    LFrameParts parts;
};

TEST_F(PreviewWindow, AThreePageReportTurnsWithThePageKeysAndEscapeCloses) {
    ReportFixture fixture;
    // A to-do list long enough for exactly three preview pages.
    TestListRows rows;
    ReportSource source;
    source.business = &fixture.Business();
    source.list = &rows;
    ReportPrintJob job(kTodoListReport, source);
    while (PreviewPageCount(job) < 3) {
        int n = int(rows.rows.size()) + 1;
        rows.rows.push_back({L"Call customer " + std::to_wstring(n), L"About the quote", L"Open",
                             L"3", L"Account", L"Acme Ltd"});
    }
    ASSERT_EQ(PreviewPageCount(job), 3u);

    LPrintPreviewWindow preview(job, 0, parts);
    HWND window = nullptr;
    bool ownerDisabled = false;
    std::vector<bool> states;
    auto buttons = [&] {
        states.push_back(ButtonEnabled(window, kPreviewPrevious));
        states.push_back(ButtonEnabled(window, kPreviewNext));
        return true;
    };
    bool shown =
        Run(preview, {[&] {
                          window = preview.Handle();
                          ownerDisabled = !IsWindowEnabled(owner);
                          return window != nullptr;
                      },
                      WaitForPage(preview, L"Page 1 of 3"), buttons,
                      [&] { return SaveWindowScreenshot(window, "print-preview-page1"); },
                      Press(preview, VK_NEXT), WaitForPage(preview, L"Page 2 of 3"), buttons,
                      [&] { return SaveWindowScreenshot(window, "print-preview-page2"); },
                      Press(preview, VK_NEXT), WaitForPage(preview, L"Page 3 of 3"), buttons,
                      // Page Down on the last page does nothing; Page Up goes back.
                      Press(preview, VK_NEXT), Press(preview, VK_PRIOR),
                      WaitForPage(preview, L"Page 2 of 3"), Press(preview, VK_ESCAPE)});
    EXPECT_TRUE(shown);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Previous, Next on pages 1, 2 and 3.
    EXPECT_EQ(states, (std::vector<bool>{false, true, true, true, true, false}));
    EXPECT_EQ(preview.CurrentPage(), 1);
}

TEST_F(PreviewWindow, TheWindowShowsTitleStatusMenusAndToolbarOfThePreview) {
    LinesJob job(1);
    RecordingRelatedPrograms programs;
    parts.relatedPrograms = &programs;
    LPrintPreviewWindow preview(job, 0, parts);
    std::wstring title, product;
    std::vector<int> buttons;
    std::vector<std::wstring> previewMenu, helpMenu;
    bool bothDisabled = false;
    auto menuTexts = [](HMENU menu) {
        std::vector<std::wstring> texts;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[128] = L"";
            GetMenuStringW(menu, UINT(i), text, 128, MF_BYPOSITION);
            texts.push_back(text[0] ? text : L"-");
        }
        return texts;
    };
    EXPECT_TRUE(Run(preview, {WaitForPage(preview, L"Page 1 of 1"), [&] {
                                  HWND window = preview.Handle();
                                  title = TextOf(window);
                                  product = StatusPart(window, 0);
                                  bothDisabled = !ButtonEnabled(window, kPreviewNext) &&
                                                 !ButtonEnabled(window, kPreviewPrevious);
                                  HWND toolbar = ToolbarOf(window);
                                  int count = int(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
                                  for (int i = 0; i < count; ++i) {
                                      TBBUTTON button = {};
                                      SendMessageW(toolbar, TB_GETBUTTON, WPARAM(i),
                                                   reinterpret_cast<LPARAM>(&button));
                                      if (button.idCommand > 2)
                                          buttons.push_back(button.idCommand);
                                  }
                                  HMENU bar = GetMenu(window);
                                  previewMenu = menuTexts(GetSubMenu(bar, 0));
                                  helpMenu = menuTexts(GetSubMenu(bar, 1));
                                  PostMessageW(window, WM_COMMAND, kCmdExitTurnOff, 0);
                                  return true;
                              }}));
    EXPECT_EQ(title, L"Preview");
    EXPECT_EQ(product, L"Corvane Customer Database 3.01");
    EXPECT_TRUE(bothDisabled);
    EXPECT_EQ(buttons, (std::vector<int>{1001, 1003, 1002, 801, 98, 9, 94}));
    ASSERT_EQ(previewMenu.size(), 3u);
    EXPECT_EQ(previewMenu[0].rfind(L"&Print", 0), 0u);
    EXPECT_EQ(previewMenu[1], L"-");
    EXPECT_EQ(previewMenu[2].rfind(L"Close", 0), 0u);
    // No companion programs to offer: the optional tools entry is left out.
    EXPECT_EQ(helpMenu,
              (std::vector<std::wstring>{helpMenu[0], L"-", L"Corvane Customer Database Home Page",
                                         L"Technical Support Page", L"Discussion Forum",
                                         L"Send Improvement Suggestion or Feedback",
                                         L"Send Bug Report", L"Vantor Software Home Page", L"-",
                                         L"&About Corvane Customer Database..."}));
    EXPECT_EQ(helpMenu[0].rfind(L"&Help Contents", 0), 0u);
}

TEST_F(PreviewWindow, FrameCommandsReachTheirPartsAndTheMakersPages) {
    LinesJob job(1);
    RecordingProductInfo info;
    RecordingRelatedPrograms programs;
    programs.offered = 2;
    parts.productInfo = &info;
    parts.relatedPrograms = &programs;
    LShellOpenRecorder opened;
    LPrintPreviewWindow preview(job, 0, parts);
    bool offersTools = false;
    auto command = [&](int id) {
        return [&preview, id] {
            SendMessageW(preview.Handle(), WM_COMMAND, WPARAM(id), 0);
            return true;
        };
    };
    EXPECT_TRUE(Run(preview, {WaitForPage(preview, L"Page 1 of 1"),
                              [&] {
                                  HMENU help = GetSubMenu(GetMenu(preview.Handle()), 1);
                                  offersTools = GetMenuState(help, kCmdOptionalPrograms,
                                                             MF_BYCOMMAND) != UINT(-1);
                                  return true;
                              },
                              command(kCmdAbout), command(kCmdSuite), command(kCmdOptionalPrograms),
                              command(kCmdBugReport), command(kCmdSuggestions), command(kCmdForum),
                              command(kCmdExitTurnOff)}));
    EXPECT_TRUE(offersTools);
    EXPECT_NE(info.aboutOwner, nullptr);
    EXPECT_EQ(programs.suiteCategory, L"Business");
    EXPECT_EQ(programs.wizardRuns, 1);
    ASSERT_EQ(opened.opened.size(), 3u);
    EXPECT_NE(opened.opened[0].find(L"bug.html?software=Corvane&version=3.01"), std::wstring::npos);
    EXPECT_NE(opened.opened[1].find(L"?software=Corvane&version=3.01"), std::wstring::npos);
    EXPECT_NE(opened.opened[2].find(L"forum/corvane/"), std::wstring::npos);
}

TEST_F(PreviewWindow, PrintPreviewSectionKeepsThePlacementAndTheMaximizedState) {
    WriteUserSettingInt(L"PrintPreview", L"X", 120);
    WriteUserSettingInt(L"PrintPreview", L"Y", 90);
    WriteUserSettingInt(L"PrintPreview", L"Width", 820);
    WriteUserSettingInt(L"PrintPreview", L"Height", 600);
    LinesJob job(2);
    RECT opened = {};
    {
        LPrintPreviewWindow preview(job, 0, parts);
        EXPECT_TRUE(Run(preview, {WaitForPage(preview, L"Page 1 of 2"),
                                  [&] {
                                      GetWindowRect(preview.Handle(), &opened);
                                      SetWindowPos(preview.Handle(), nullptr, 150, 100, 700, 520,
                                                   SWP_NOZORDER);
                                      return true;
                                  },
                                  Press(preview, VK_ESCAPE)}));
    }
    EXPECT_EQ(opened.left, 120);
    EXPECT_EQ(opened.top, 90);
    EXPECT_EQ(opened.right - opened.left, 820);
    EXPECT_EQ(opened.bottom - opened.top, 600);
    EXPECT_EQ(ReadUserSettingInt(L"PrintPreview", L"X", 0), 150);
    EXPECT_EQ(ReadUserSettingInt(L"PrintPreview", L"Y", 0), 100);
    EXPECT_EQ(ReadUserSettingInt(L"PrintPreview", L"Width", 0), 700);
    EXPECT_EQ(ReadUserSettingInt(L"PrintPreview", L"Height", 0), 520);
    EXPECT_FALSE(ReadUserSettingBool(L"PrintPreview", L"Maximized", true));

    {
        LPrintPreviewWindow preview(job, 0, parts);
        EXPECT_TRUE(Run(preview, {WaitForPage(preview, L"Page 1 of 2"),
                                  [&] {
                                      ShowWindow(preview.Handle(), SW_MAXIMIZE);
                                      return true;
                                  },
                                  [&] { return IsZoomed(preview.Handle()) != FALSE; },
                                  Press(preview, VK_ESCAPE)}));
    }
    EXPECT_TRUE(ReadUserSettingBool(L"PrintPreview", L"Maximized", false));
    // The normal placement stays what it was before maximising.
    EXPECT_EQ(ReadUserSettingInt(L"PrintPreview", L"X", 0), 150);
    EXPECT_EQ(ReadUserSettingInt(L"PrintPreview", L"Width", 0), 700);

    bool zoomed = false;
    LPrintPreviewWindow preview(job, 0, parts);
    EXPECT_TRUE(Run(preview, {WaitForPage(preview, L"Page 1 of 2"), [&] {
                                  zoomed = IsZoomed(preview.Handle()) != FALSE;
                                  PostMessageW(preview.Handle(), WM_CLOSE, 0, 0);
                                  return true;
                              }}));
    EXPECT_TRUE(zoomed);
}

// Fails every page bitmap from the given call on (1 is the first).
int g_bitmapCalls = 0;
int g_failFromCall = 1;
HBITMAP FailingBitmapMaker(HDC reference, int width, int height) {
    if (++g_bitmapCalls >= g_failFromCall)
        return nullptr;
    return CreateCompatibleBitmap(reference, width, height);
}

class BitmapFailure {
public:
    explicit BitmapFailure(int fromCall) {
        g_bitmapCalls = 0;
        g_failFromCall = fromCall;
        SetPreviewBitmapMaker(FailingBitmapMaker);
    }
    ~BitmapFailure() { SetPreviewBitmapMaker(nullptr); }
};

TEST_F(PreviewWindow, APageBitmapThatCannotBeMadeStopsThePreviewWithAMessage) {
    const std::wstring message = std::wstring(L"Print Preview: ") + kPreviewMemoryText;
    LinesJob job(3);
    {
        RecordingPrintUi ui;
        BitmapFailure failure(1);
        LPrintPreviewWindow preview(job, 0, parts);
        // The preview closes itself; the script only waits.
        PreviewScript script({[] { return false; }}, 20000);
        LModelessFrame::RunModal(&preview, owner);
        EXPECT_EQ(ui.messages, std::vector<std::wstring>{message});
        EXPECT_EQ(preview.Handle(), nullptr);
        EXPECT_EQ(CountPreviewPageBitmaps(preview.Pane().Pages()), 0);
    }
    {
        // The first page shows; the second cannot be made.
        RecordingPrintUi ui;
        BitmapFailure failure(2);
        LPrintPreviewWindow preview(job, 0, parts);
        PreviewScript script(
            {WaitForPage(preview, L"Page 1 of 3"), Press(preview, VK_NEXT), [] { return false; }},
            20000);
        RunSoon([&] { script.preview = preview.Handle(); }, 1);
        LModelessFrame::RunModal(&preview, owner);
        EXPECT_EQ(script.StepsDone(), 2u);
        EXPECT_EQ(ui.messages, std::vector<std::wstring>{message});
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

// The memory the process has committed for itself. Wine fills the private-usage count from the
// process's anonymous resident memory, which page bitmaps take once drawn.
size_t ProcessMemory() {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return std::max(size_t(counters.PrivateUsage), size_t(counters.WorkingSetSize));
}

// How much the measure grows for ten drawn bitmaps of the page's size, so that a bound on it
// means something.
size_t GrowthOfTenPageBitmaps(SIZE page) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    size_t before = ProcessMemory();
    std::vector<HBITMAP> bitmaps;
    for (int i = 0; i < 10; ++i) {
        HBITMAP bitmap = CreateCompatibleBitmap(screen, page.cx, page.cy);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        PatBlt(memory, 0, 0, page.cx, page.cy, WHITENESS);
        SelectObject(memory, previous);
        bitmaps.push_back(bitmap);
    }
    size_t after = ProcessMemory();
    for (HBITMAP bitmap : bitmaps)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return after > before ? after - before : 0;
}

TEST_F(PreviewWindow, TwoHundredPagesPageThroughWithOneBitmapAliveAndBoundedMemory) {
    LinesJob job(200);
    LPrintPreviewWindow preview(job, 0, parts);
    size_t before = ProcessMemory();
    size_t peak = before;
    int mostBitmaps = 0;
    int page = 1;
    SIZE pageSize = {};
    std::vector<Step> steps;
    steps.push_back(WaitForPage(preview, L"Page 1 of 200"));
    for (int i = 2; i <= 200; ++i) {
        steps.push_back(Press(preview, VK_NEXT));
        steps.push_back([&, i] {
            std::wstring expected = L"Page " + std::to_wstring(i) + L" of 200";
            if (StatusPart(preview.Handle(), 1) != expected)
                return false;
            page = i;
            mostBitmaps = std::max(mostBitmaps, CountPreviewPageBitmaps(preview.Pane().Pages()));
            peak = std::max(peak, ProcessMemory());
            pageSize = preview.Pane().ShownPage()->size;
            return true;
        });
    }
    steps.push_back(Press(preview, VK_ESCAPE));
    DWORD start = GetTickCount();
    EXPECT_TRUE(Run(preview, steps));
    DWORD elapsed = GetTickCount() - start;
    EXPECT_EQ(page, 200);
    EXPECT_EQ(preview.PageCount(), 200u);
    EXPECT_EQ(mostBitmaps, 1);
    // Every page as a bitmap would take 200 screen-sized pages (some 700 MB for A4 at 96 dpi);
    // the recorded pages and one bitmap stay well under a tenth of that.
    size_t allBitmaps = size_t(pageSize.cx) * size_t(pageSize.cy) * 4 * 200;
    size_t grown = peak > before ? peak - before : 0;
    size_t tenBitmaps = GrowthOfTenPageBitmaps(pageSize);
    // The measure sees bitmaps: ten of them show as most of their size.
    EXPECT_GT(tenBitmaps, allBitmaps / 20 * 8 / 10);
    EXPECT_LT(grown, allBitmaps / 10) << "grew by " << grown / 1024 << " KB";
    printf("200-page preview: %lu x %lu pixel pages, process memory grew by %u KB (every page "
           "as a bitmap: %u KB; ten page bitmaps measure %u KB), %lu ms to open and page "
           "through\n",
           pageSize.cx, pageSize.cy, unsigned(grown / 1024), unsigned(allBitmaps / 1024),
           unsigned(tenBitmaps / 1024), elapsed);
}

TEST_F(PreviewWindow, AQuitMessageClosesThePreviewAndReachesTheOuterLoop) {
    LinesJob job(1);
    LPrintPreviewWindow preview(job, 0, parts);
    EXPECT_TRUE(Run(preview, {WaitForPage(preview, L"Page 1 of 1"), [] {
                                  PostQuitMessage(7);
                                  return true;
                              }}));
    EXPECT_EQ(preview.Handle(), nullptr);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(PreviewWindow, TheViewsPreviewCommandsOpenTheWindowAndDetailNeedsASelection) {
    ReportFixture fixture;
    fixture.FillStandardRecords();
    TestListRows rows{{L"", L"1"}, {L"", L"2"}};
    ReportViewContext context{owner, &fixture.Business(), &rows, 1};
    RecordingPrintUi ui;
    std::vector<std::wstring> titles;
    // Each preview that opens is closed with Escape once it shows its first page.
    auto close = [&] {
        HWND window = FindProcessWindow(L"Preview");
        if (!window || StatusPart(window, 1).empty())
            return false;
        titles.push_back(StatusPart(window, 1));
        PressKey(window, VK_ESCAPE);
        return true;
    };
    PreviewScript script({close, close, close});
    EXPECT_TRUE(HandleReportCommand(kContactView, 1336, context));
    EXPECT_EQ(script.StepsDone(), 1u);
    // A detail command without a selected row does nothing.
    EXPECT_TRUE(HandleReportCommand(kAccountView, 2006, context));
    EXPECT_EQ(script.StepsDone(), 1u);
    rows.selected = 0;
    EXPECT_TRUE(HandleReportCommand(kAccountView, 2006, context));
    EXPECT_EQ(script.StepsDone(), 2u);
    // Contacts and leads number their detail commands from 2004; events have none.
    EXPECT_TRUE(HandleReportCommand(kLeadView, 2005, context));
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(HandleReportCommand(kAccountView, 2004, context));
    EXPECT_FALSE(HandleReportCommand(kEventView, 2005, context));
    EXPECT_FALSE(HandleReportCommand(kTodoView, 1340, context));
    EXPECT_EQ(titles, (std::vector<std::wstring>(3, L"Page 1 of 1")));
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
