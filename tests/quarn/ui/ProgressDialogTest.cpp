// The progress dialog as the job context of the job it runs, the progress page's helpers and
// the sub-progress adapter.

#include "support/WindowTestSupport.h"
#include "TestDialogs.h"
#include "support/WindowTestSupport.h"

#include "quarn/ui/progress/LProgressDialog.h"
#include "quarn/ui/progress/LSubProgress.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs a test's lambda as the job.
class LambdaProgressDialog : public LProgressDialog {
public:
    explicit LambdaProgressDialog(std::function<void(LambdaProgressDialog&)> job)
        : LProgressDialog(L"Sending Report"), m_job(std::move(job)) {}
    void RunJob() override { m_job(*this); }
    int Position() { return int(SendDlgItemMessageW(m_window, kProgressBar, PBM_GETPOS, 0, 0)); }
    std::wstring Line(int id) { return TextOf(Item(id)); }

private:
    std::function<void(LambdaProgressDialog&)> m_job;
};

struct Owner {
    Owner() {
        window = CreateModelessTestDialog(&dialog);
        SetWindowPos(window, nullptr, 200, 200, 420, 300, SWP_NOZORDER);
    }
    CountingDialog dialog;
    HWND window;
};

} // namespace

TEST(ProgressDialog, CancelEndsATenSecondSleepWithin200msAndTheOwnerIsEnabledAgain) {
    Owner owner;
    LWaitResult result = kWaitDone;
    DWORD clicked = 0, returned = 0;
    bool ownerDisabled = false;
    LambdaProgressDialog progress([&](LambdaProgressDialog& job) {
        ownerDisabled = !IsWindowEnabled(owner.window);
        job.SetStatus(L"Sending the report", 0);
        RunSoon(
            [&] {
                clicked = GetTickCount();
                ClickButton(job.Item(IDCANCEL));
            },
            300);
        result = job.Sleep(10000);
        returned = GetTickCount();
    });
    progress.Run(owner.window);
    EXPECT_EQ(result, kWaitCancelled);
    ASSERT_NE(clicked, 0u);
    EXPECT_LT(returned - clicked, 200u);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner.window));
    EXPECT_EQ(progress.Handle(), nullptr);
}

TEST(ProgressDialog, TheOwnerIsEnabledAgainWhenTheJobDestroyedTheWindow) {
    Owner owner;
    bool ownerDisabled = false;
    LambdaProgressDialog progress([&](LambdaProgressDialog& job) {
        ownerDisabled = !IsWindowEnabled(owner.window);
        DestroyWindow(job.Handle());
    });
    progress.Run(owner.window);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(progress.Handle(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner.window));
}

TEST(ProgressDialog, ProgressShowsAtOnceAndOnlyTwoStatusLinesExist) {
    Owner owner;
    std::vector<int> positions;
    std::wstring first, second;
    LambdaProgressDialog progress([&](LambdaProgressDialog& job) {
        for (double fraction : {0.5, 0.99, 1.5, -1.0}) {
            job.SetProgress(fraction);
            positions.push_back(job.Position());
        }
        job.SetStatus(L"Preparing the report", 0);
        job.SetStatus(L"Page 1 of 3", 1);
        job.SetStatus(L"ignored", 2);
        first = job.Line(kProgressStatus1);
        second = job.Line(kProgressStatus2);
    });
    progress.Run(owner.window);
    EXPECT_EQ(positions, std::vector<int>({50, 99, 100, 0}));
    EXPECT_EQ(first, L"Preparing the report");
    EXPECT_EQ(second, L"Page 1 of 3");
}

TEST(ProgressDialog, WaitsOfZeroAnswerAtOnceWithoutPumping) {
    Owner owner;
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    LWaitResult wait = kWaitDone, sleep = kWaitFailed;
    bool stillQueued = false;
    LambdaProgressDialog progress([&](LambdaProgressDialog& job) {
        job.PumpMessages();
        PostMessageW(owner.window, WM_APP + 7, 0, 0);
        wait = job.Wait(event, 0);
        sleep = job.Sleep(0);
        MSG msg;
        stillQueued = PeekMessageW(&msg, owner.window, WM_APP + 7, WM_APP + 7, PM_REMOVE);
    });
    progress.Run(owner.window);
    EXPECT_EQ(wait, kWaitFailed);
    EXPECT_EQ(sleep, kWaitDone);
    EXPECT_TRUE(stillQueued);
    CloseHandle(event);
}

TEST(ProgressDialog, WaitManyWatchesOnlyTheFirst63Handles) {
    Owner owner;
    LWaitHandles handles;
    std::vector<HANDLE> events;
    for (int i = 0; i < 64; ++i) {
        events.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        handles.Add(events.back());
    }
    LWaitResult beyond = kWaitDone, within = kWaitFailed, timed = kWaitDone;
    LambdaProgressDialog progress([&](LambdaProgressDialog& job) {
        SetEvent(events[63]);
        beyond = job.WaitMany(handles, 100);
        ResetEvent(events[63]);
        SetEvent(events[62]);
        within = job.WaitMany(handles, 100);
        ResetEvent(events[62]);
        timed = job.Wait(events[0], 50);
    });
    progress.Run(owner.window);
    EXPECT_EQ(beyond, kWaitFailed);
    EXPECT_EQ(within, kWaitDone);
    EXPECT_EQ(timed, kWaitFailed);
    for (HANDLE event : events)
        CloseHandle(event);
}

TEST(ProgressDialog, ASecondOpenIsRefusedWhileTheWindowExists) {
    Owner owner;
    bool second = true;
    LambdaProgressDialog progress(
        [&](LambdaProgressDialog& job) { second = job.Open(owner.window); });
    progress.Run(owner.window);
    EXPECT_FALSE(second);
    EXPECT_TRUE(IsWindowEnabled(owner.window));
}

TEST(ProgressDialog, AnErrorShowsTheBarInTheErrorStateBeforeTheMessageBox) {
    Owner owner;
    int stateWhileShown = -1;
    bool boxSeen = false;
    bool barKeepsState = false;
    LambdaProgressDialog progress([&](LambdaProgressDialog& job) {
        job.SetProgress(0.4);
        // Wine's progress bar takes PBM_SETSTATE but keeps no state; Windows' does.
        HWND probe = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD, 0, 0, 10, 10, job.Handle(),
                                     nullptr, nullptr, nullptr);
        SendMessageW(probe, PBM_SETSTATE, PBST_PAUSED, 0);
        barKeepsState = SendMessageW(probe, PBM_GETSTATE, 0, 0) == PBST_PAUSED;
        DestroyWindow(probe);
        RunSoon([&] {
            HWND box = nullptr;
            PumpUntil([&] { return (box = FindProcessWindow(L"Error")) != nullptr; }, 5000);
            boxSeen = box != nullptr;
            stateWhileShown =
                int(SendDlgItemMessageW(job.Handle(), kProgressBar, PBM_GETSTATE, 0, 0));
            if (box)
                ClickButton(ButtonsOf(box).at(0));
        });
        job.ShowError(L"The report could not be sent.");
    });
    progress.Run(owner.window);
    EXPECT_TRUE(boxSeen);
    if (barKeepsState)
        EXPECT_EQ(stateWhileShown, PBST_ERROR);
}

TEST(ProgressDialog, Screenshot) {
    Owner owner;
    bool saved = false;
    LambdaProgressDialog progress([&](LambdaProgressDialog& job) {
        job.SetStatus(L"Sending \"Account List\" to 3 recipients", 0);
        job.SetStatus(L"Writing page 2 of 5", 1);
        job.SetProgress(0.4);
        job.Sleep(200);
        saved = SaveWindowScreenshot(job.Handle(), "progress-dialog");
    });
    progress.Run(owner.window);
    EXPECT_TRUE(saved);
}

namespace {

class RecordingContext : public LPlainJobContext {
public:
    void SetStatus(const wchar_t* text, int line) override { lines.push_back({text, line}); }
    void SetProgress(double fraction) override { fractions.push_back(fraction); }
    void MarqueeOn() override { ++marquees; }
    std::vector<std::pair<std::wstring, int>> lines;
    std::vector<double> fractions;
    int marquees = 0;
};

} // namespace

TEST(SubProgress, MapsProgressIntoItsShareAndMovesStatusDownOneLine) {
    RecordingContext whole;
    LSubProgress step(whole, 0.25, 0.5);
    step.SetProgress(0.0);
    step.SetProgress(0.5);
    step.SetProgress(1.0);
    step.SetStatus(L"Copying", 0);
    step.MarqueeOn();
    EXPECT_EQ(whole.fractions, std::vector<double>({0.25, 0.5, 0.75}));
    ASSERT_EQ(whole.lines.size(), 1u);
    EXPECT_EQ(whole.lines[0].second, 1);
    EXPECT_EQ(whole.marquees, 0);
}
