#include "support/ChildProcess.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

// Two desktop starts at the same moment: one makes the instance window, the other waits for
// the start-up lock, finds that window, activates it and exits with 0.
TEST(DesktopStart, TwoStartsAtTheSameMomentMakeOneInstanceThatTheOtherActivates) {
    for (int round = 0; round < 2; ++round) {
        TestFolder folder;
        std::wstring goName = L"CorvaneInstanceStartGo" + std::to_wstring(GetCurrentProcessId()) +
                              L"_" + std::to_wstring(round);
        HANDLE go = CreateEventW(nullptr, TRUE, FALSE, goName.c_str());
        ASSERT_NE(go, nullptr);
        std::wstring outA = folder.Join(L"a.txt"), outB = folder.Join(L"b.txt");
        ChildProcess a, b;
        ASSERT_TRUE(a.Start(L"entry_instance", L"\"" + outA + L"\" " + goName));
        ASSERT_TRUE(b.Start(L"entry_instance", L"\"" + outB + L"\" " + goName));
        Sleep(300); // both are waiting for the go
        SetEvent(go);
        EXPECT_EQ(a.Wait(40000), 0);
        EXPECT_EQ(b.Wait(40000), 0);
        CloseHandle(go);

        std::string first = ReadFileBytes(outA), second = ReadFileBytes(outB);
        if (first > second)
            std::swap(first, second);
        EXPECT_EQ(first, "activated") << "round " << round;
        EXPECT_EQ(second, "posted") << "round " << round;
    }
}
