#include "quarn/crash/CrashIdentifier.h"
#include "quarn/crash/ThreadBreadcrumbTable.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Threads that each register, then wait until released.
class ParkedThreads {
public:
    ParkedThreads(LThreadBreadcrumbTable& table, int count, const char* name = "Park")
        : m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        for (int i = 0; i < count; ++i) {
            HANDLE registered = CreateEventW(nullptr, FALSE, FALSE, nullptr);
            m_threads.emplace_back([&table, name, registered, this] {
                table.RegisterThreadBreadcrumb(name);
                SetEvent(registered);
                WaitForSingleObject(m_release, INFINITE);
                table.UnregisterThreadBreadcrumb();
            });
            WaitForSingleObject(registered, 5000);
            CloseHandle(registered);
        }
    }
    ~ParkedThreads() { Release(); }
    void Release() {
        SetEvent(m_release);
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
    }

private:
    HANDLE m_release;
    std::vector<std::thread> m_threads;
};

std::wstring IdentifierOn(LThreadBreadcrumbTable& table, DWORD threadId,
                          const LProcessStage& stage = {}) {
    LCrashFacts facts;
    facts.exceptionName = L"AccessViolation";
    facts.moduleFileName = L"Corvane.exe";
    facts.threadId = threadId;
    facts.process = stage;
    wchar_t out[600];
    BuildCrashIdentifier(out, 600, facts, table);
    return out;
}

std::wstring ThreadPart(const std::wstring& identifier) {
    return identifier.substr(identifier.rfind(L'-') + 1);
}

} // namespace

TEST(ThreadBreadcrumbTable, SixtyFifthThreadRunsWithoutOneAndIsUnknown) {
    LThreadBreadcrumbTable table;
    ParkedThreads full(table, kBreadcrumbEntries);
    ASSERT_EQ(table.Count(), kBreadcrumbEntries);
    std::wstring identifier;
    std::thread extra([&] {
        table.RegisterThreadBreadcrumb("Late");
        identifier = IdentifierOn(table, GetCurrentThreadId());
        table.UnregisterThreadBreadcrumb();
    });
    extra.join();
    EXPECT_EQ(ThreadPart(identifier), L"Unknown");
    EXPECT_EQ(table.Count(), kBreadcrumbEntries);
    full.Release();
    EXPECT_EQ(table.Count(), 0);
}

TEST(ThreadBreadcrumbTable, FreedEntryIsReusedAndCountShrinksPastFreeEnd) {
    LThreadBreadcrumbTable table;
    ParkedThreads first(table, 1, "One");
    std::thread middle([&] {
        table.RegisterThreadBreadcrumb("Two");
        table.UnregisterThreadBreadcrumb();
    });
    middle.join();
    EXPECT_EQ(table.Count(), 1);
    ParkedThreads second(table, 2, "Thr");
    EXPECT_EQ(table.Count(), 3);
    first.Release();
    EXPECT_EQ(table.Count(), 3); // the free entry is not at the end
    second.Release();
    EXPECT_EQ(table.Count(), 0);
}

TEST(ThreadBreadcrumbTable, TagAndStageNameTheThread) {
    LThreadBreadcrumbTable table;
    struct Case {
        const char* name;     // registered with
        const char* retag;    // SetThreadBreadcrumbTag, or null
        const char* stage;    // SetThreadBreadcrumbStage, or null
        const wchar_t* start; // the thread part starts with this
    } cases[] = {
        {"WebConnection", nullptr, nullptr, L"WebC"},
        // Unnamed: the tag is the thread id, which the identifier leaves out.
        {nullptr, nullptr, nullptr, L""},
        {"Pipe", "LPNCX", nullptr, L"LPNC"},
        {"Sync", nullptr, "Saving", L"SyncSaving"},
    };
    for (const Case& c : cases) {
        std::wstring part;
        DWORD id = 0;
        std::thread t([&] {
            id = GetCurrentThreadId();
            table.RegisterThreadBreadcrumb(c.name);
            if (c.retag)
                table.SetThreadBreadcrumbTag(c.retag);
            if (c.stage)
                table.SetThreadBreadcrumbStage(c.stage);
            part = ThreadPart(IdentifierOn(table, id));
            table.UnregisterThreadBreadcrumb();
        });
        t.join();
        std::wstring digits;
        if (c.stage)
            for (DWORD d = id, i = 0; i < 3; ++i, d /= 10)
                digits += wchar_t(L'0' + d % 10);
        EXPECT_EQ(part, std::wstring(c.start) + digits) << (c.name ? c.name : "(none)");
    }
}

TEST(CrashIdentifier, MainThreadIsNamedByTheProcessStage) {
    LThreadBreadcrumbTable table;
    table.RegisterThreadBreadcrumb("MAIN");
    struct Case {
        LONG stage;
        UINT message;
        LONG lastCommand;
        const wchar_t* part;
    } cases[] = {
        {0, WM_PAINT, 1003, L"MAINUkn0(Msg15LstCmd1003)"},
        {1, 0, 0, L"MAINGloIni1"},
        {2, 0, 0, L"MAINGuiIni2"},
        {3, 0, 0, L"MAINGuiDes3"},
        {4, 0, 0, L"MAINGloDes4"},
        {137, 0, 0, L"MAIN(Cmd137)"},
    };
    for (const Case& c : cases) {
        LProcessStage stage;
        stage.mainThreadId = GetCurrentThreadId();
        stage.stage = c.stage;
        stage.message = c.message;
        stage.lastCommand = c.lastCommand;
        std::wstring identifier = IdentifierOn(table, GetCurrentThreadId(), stage);
        EXPECT_EQ(ThreadPart(identifier), c.part);
        EXPECT_EQ(identifier.rfind(L"AccessViolation-Win", 0), 0u) << identifier;
        EXPECT_NE(identifier.find(L"-Corvane.exe-"), std::wstring::npos) << identifier;
    }
    table.UnregisterThreadBreadcrumb();
}

TEST(CrashIdentifier, ContextThreadIsNamedByItsPage) {
    LThreadBreadcrumbTable table;
    LCrashContextRecord record;
    table.RegisterThreadBreadcrumb("WebC");
    record.SetContextText(L"accountlist");
    LCrashFacts facts;
    facts.exceptionName = L"IntDivideByZero";
    facts.moduleFileName = L"Corvane.exe";
    facts.threadId = GetCurrentThreadId();
    facts.context = record.Snapshot();
    wchar_t out[600];
    BuildCrashIdentifier(out, 600, facts, table);
    EXPECT_EQ(ThreadPart(out), L"WebCaccountlist");
    record.ClearContext();
    facts.context = record.Snapshot();
    BuildCrashIdentifier(out, 600, facts, table);
    EXPECT_EQ(ThreadPart(out), L"WebC");
    table.UnregisterThreadBreadcrumb();
}

TEST(CrashIdentifier, OnlyTheListedExceptionsAreNamed) {
    struct Case {
        DWORD code;
        const wchar_t* name;
    } cases[] = {
        {0xC0000005, L"AccessViolation"},    {0xC000001D, L"IllegalInstruction"},
        {0xC000008E, L"FltDivideByZero"},    {0xC0000094, L"IntDivideByZero"},
        {0xC00000FD, L"StackOverflow"},      {0xC0000194, L"PossibleDeadlock"},
        {0xE06D7363, nullptr},               {0x80000003, nullptr},
    };
    for (const Case& c : cases) {
        const wchar_t* name = CrashExceptionName(c.code);
        if (c.name)
            EXPECT_STREQ(name, c.name);
        else
            EXPECT_EQ(name, nullptr);
    }
}
