#include "quarn/threads/LGlobalMutex.h"
#include "quarn/threads/LThread.h"
#include "support/MutexHolder.h"

#include <gtest/gtest.h>

#include <aclapi.h>

#include <atomic>
#include <string>

namespace {

std::wstring UniqueName(const wchar_t* base) {
    return std::wstring(base) + std::to_wstring(GetCurrentProcessId());
}

// Tries to take a mutex with no time limit, watching its stop event.
class MutexWaiter : public LThread {
public:
    explicit MutexWaiter(const std::wstring& name) : m_mutex(name.c_str()) {}
    ~MutexWaiter() override { Stop(); }
    std::atomic<int> result{-1};

protected:
    void Run() override {
        result = m_mutex.Lock(INFINITE, this) ? 1 : 0;
        m_mutex.Unlock();
    }

private:
    LGlobalMutex m_mutex;
};

// A mutex whose access list grants nobody anything, as another user's would for us.
HANDLE CreateRefusingMutex(const std::wstring& name) {
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    ACL acl;
    InitializeAcl(&acl, sizeof acl, ACL_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE);
    SECURITY_ATTRIBUTES sa = {sizeof sa, &sd, FALSE};
    return CreateMutexW(&sa, FALSE, (L"Global\\" + name).c_str());
}

} // namespace

TEST(LGlobalMutex, TheNameIsInTheGlobalNamespace) {
    LGlobalMutex mutex(L"CorvaneStarting");
    EXPECT_STREQ(mutex.Name(), L"Global\\CorvaneStarting");
}

TEST(LGlobalMutex, LockUnlockAndLockWhenHeld) {
    LGlobalMutex mutex(UniqueName(L"CorvaneTestLock").c_str());
    EXPECT_FALSE(mutex.Unlock());
    EXPECT_TRUE(mutex.Lock(0));
    EXPECT_TRUE(mutex.Lock(0)) << "already held";
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_FALSE(mutex.IsHeld());
}

TEST(LGlobalMutex, LockWithNoTimeFailsWhileAnotherHoldsIt) {
    std::wstring name = UniqueName(L"CorvaneTestHeld");
    MutexHolder holder(name);
    ASSERT_TRUE(holder.StartAndLock());
    LGlobalMutex mutex(name.c_str());
    EXPECT_FALSE(mutex.Lock(0));
    EXPECT_FALSE(mutex.IsHeld());
    DWORD start = GetTickCount();
    EXPECT_FALSE(mutex.Lock(100));
    EXPECT_GE(GetTickCount() - start, 90u);
    holder.Stop();
    EXPECT_TRUE(mutex.Lock(1000)) << "an abandoned or released mutex is taken";
}

TEST(LGlobalMutex, AWaitWithoutLimitEndsWhenTheWaitingThreadIsStopped) {
    std::wstring name = UniqueName(L"CorvaneTestStop");
    MutexHolder holder(name);
    ASSERT_TRUE(holder.StartAndLock());
    MutexWaiter waiter(name);
    ASSERT_TRUE(waiter.Start());
    Sleep(100);
    DWORD start = GetTickCount();
    waiter.Stop();
    EXPECT_LT(GetTickCount() - start, 500u);
    EXPECT_EQ(waiter.result, 0);
}

TEST(LGlobalMutex, AMutexThatRefusesAccessIsRetriedEvery50ms) {
    std::wstring name = UniqueName(L"CorvaneTestDenied");
    HANDLE refusing = CreateRefusingMutex(name);
    ASSERT_NE(refusing, nullptr);
    LGlobalMutex probe(name.c_str());
    HANDLE direct = CreateMutexW(nullptr, FALSE, probe.Name());
    if (direct || GetLastError() != ERROR_ACCESS_DENIED) {
        if (direct)
            CloseHandle(direct);
        CloseHandle(refusing);
        GTEST_SKIP() << "this system does not enforce mutex access lists";
    }

    LGlobalMutex mutex(name.c_str());
    DWORD start = GetTickCount();
    EXPECT_FALSE(mutex.Lock(50));
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 45u) << "one pause";
    EXPECT_LT(elapsed, 95u) << "only one";

    // Without a limit it keeps trying until its stop event is set.
    MutexWaiter waiter(name);
    ASSERT_TRUE(waiter.Start());
    Sleep(200);
    EXPECT_TRUE(waiter.IsRunning());
    start = GetTickCount();
    waiter.Stop();
    EXPECT_LT(GetTickCount() - start, 500u);
    EXPECT_EQ(waiter.result, 0);
    CloseHandle(refusing);
}
