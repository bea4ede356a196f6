#include "quarn/threads/LOneShotTimer.h"
#include "quarn/threads/LQueuedNotifyDataHandler.h"
#include "quarn/threads/LThread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Received {
    int code;
    std::string bytes;
    bool hadData;
};

class RecordingOwner : public LQueuedNotifyDataOwner {
public:
    void OnQueuedNotifyData(int code, const void* data, size_t length) override {
        received.push_back({code, std::string(static_cast<const char*>(data ? data : ""), length),
                            data != nullptr});
        threadId = GetCurrentThreadId();
    }
    std::vector<Received> received;
    DWORD threadId = 0;
};

void PumpFor(DWORD ms) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        Sleep(5);
    }
}

class Poster : public LThread {
public:
    explicit Poster(LQueuedNotifyDataHandler& handler) : m_handler(handler) {}
    ~Poster() override { Stop(); }

protected:
    void Run() override {
        for (int i = 0; i < 100; ++i) {
            std::string text = "line " + std::to_string(i);
            m_handler.PostData(i, text.data(), text.size());
        }
        m_handler.PostValue(1000);
    }

private:
    LQueuedNotifyDataHandler& m_handler;
};

} // namespace

TEST(LQueuedNotifyDataHandler, DataPostedByAWorkerArrivesInOrderOnTheGuiThread) {
    RecordingOwner owner;
    LQueuedNotifyDataHandler handler(&owner);
    ASSERT_NE(handler.Window(), nullptr);
    wchar_t className[64] = {};
    GetClassNameW(handler.Window(), className, 64);
    EXPECT_STREQ(className, L"LQueuedNotifyDataHandler");
    EXPECT_FALSE(IsWindowVisible(handler.Window()));

    Poster poster(handler);
    ASSERT_TRUE(poster.Start());
    poster.Stop();
    PumpFor(100);

    ASSERT_EQ(owner.received.size(), 101u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(owner.received[i].code, i);
        EXPECT_EQ(owner.received[i].bytes, "line " + std::to_string(i));
    }
    EXPECT_EQ(owner.received[100].code, 1000);
    EXPECT_FALSE(owner.received[100].hadData);
    EXPECT_EQ(owner.threadId, GetCurrentThreadId());
}

TEST(LQueuedNotifyDataHandler, DestroyingTheWindowDropsTheQueuedData) {
    RecordingOwner owner;
    HWND window;
    {
        LQueuedNotifyDataHandler handler(&owner);
        window = handler.Window();
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(handler.PostData(i, "abc", 3));
        ASSERT_TRUE(handler.PostValue(7));
    }
    EXPECT_FALSE(IsWindow(window));
    PumpFor(50);
    EXPECT_TRUE(owner.received.empty());
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, window, WM_USER, WM_USER, PM_NOREMOVE));
}

TEST(LOneShotTimer, TheTimerIsKilledBeforeItsHandlerRuns) {
    struct Handler : LTimerHandler {
        void OnTimer(UINT_PTR id) override { ids.push_back(id); }
        std::vector<UINT_PTR> ids;
    } handler;
    RecordingOwner owner;
    LQueuedNotifyDataHandler host(&owner); // any window of this thread
    HWND window = host.Window();
    SetTimer(window, 42, 10, nullptr);
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 300) {
        MSG msg;
        while (PeekMessageW(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE))
            HandleOneShotTimer(window, msg.wParam, handler);
        Sleep(5);
    }
    ASSERT_EQ(handler.ids.size(), 1u);
    EXPECT_EQ(handler.ids[0], 42u);
}
