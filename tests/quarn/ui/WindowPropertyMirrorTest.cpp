#include "quarn/ui/WindowPropertyMirror.h"
#include "support/EndingThreads.h"

#include <gtest/gtest.h>

namespace {

HANDLE Value(int n) {
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(n));
}

HWND MakeWindow() {
    return CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr,
                           nullptr);
}

DWORD WINAPI ReadOtherThreadsWindow(void* window) {
    return GetMirroredProp(static_cast<HWND>(window), L"Handler") == Value(7) ? 0 : 1;
}

} // namespace

TEST(WindowPropertyMirror, AnswersWhatWasSetAndReadsOtherThreadsFromTheWindow) {
    HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    SetMirroredProp(window, L"Handler", Value(5));
    SetMirroredProp(window, L"Handler", Value(7));
    EXPECT_EQ(GetMirroredProp(window, L"Handler"), Value(7));
    EXPECT_EQ(GetPropW(window, L"Handler"), Value(7));
    // Another thread has no table of this window: it reads the window's property.
    HANDLE thread = CreateThread(nullptr, 0, ReadOtherThreadsWindow, window, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(RemoveMirroredProp(window, L"Handler"), Value(7));
    EXPECT_EQ(GetMirroredProp(window, L"Handler"), nullptr);
    SetPropW(window, L"Elsewhere", Value(3));
    EXPECT_EQ(GetMirroredProp(window, L"Elsewhere"), Value(3));
    RemovePropW(window, L"Elsewhere");
    DestroyWindow(window);
}

// Threads that subclassed windows end without a fault, whether they took every property back
// or ended with a window still holding one.
TEST(WindowPropertyMirror, ThreadsThatMirroredPropertiesEndWithoutAFault) {
    EXPECT_EQ(RunEndingThreadsHelper(L"mirror"), 0);
    EXPECT_EQ(RunEndingThreadsHelper(L"mirror-kept"), 0);
}
