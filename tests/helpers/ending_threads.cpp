// Runs a workload on threads that end, four at a time, round after round, and exits with the
// number of access violations seen in any thread (0: every thread ended cleanly; 255: a
// thread failed its work or did not end): ending_threads names|mirror|mirror-kept. The tests
// start it with freed blocks filled (see RunEndingThreadsHelper), so a destructor that runs
// on freed storage as a thread ends faults every time. The system swallows a fault there; the
// count is what shows it.
#include "crm/records/RecordNameCache.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/WindowPropertyMirror.h"

#include "support/HelperArgs.h"
#include "support/TempFolder.h"
#include "support/TestFolder.h"

#include <string.h>
#include <wchar.h>

#include <vector>

namespace {

LONG g_accessViolations = 0;

LONG CALLBACK CountAccessViolation(EXCEPTION_POINTERS* exception) {
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        InterlockedIncrement(&g_accessViolations);
    return EXCEPTION_CONTINUE_SEARCH;
}

void AccountName(const LRecord& record, wchar_t* out) {
    record.GetString(out, L"AccountName", L"");
}

// A refresh on a thread of the web server: the names of a table, kept until the scope ends.
DWORD WINAPI LookUpNames(void* folder) {
    RecordNamesRefresh refresh;
    const CachedRecordNames* names =
        FindCachedRecordNames(static_cast<const wchar_t*>(folder), AccountName, nullptr);
    return names && names->Records().size() == 2 ? 0 : 1;
}

HWND MakeWindow() {
    return CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr,
                           nullptr);
}

// A subclassing add-on on a thread of its own; with `keep` one window outlives the thread
// with its property set.
DWORD WINAPI MirrorProperties(void* keep) {
    HWND window = MakeWindow();
    HWND kept = MakeWindow();
    SetMirroredProp(window, L"Previous", window);
    SetMirroredProp(kept, L"Previous", kept);
    bool read = GetMirroredProp(window, L"Previous") == window;
    RemoveMirroredProp(window, L"Previous");
    DestroyWindow(window);
    if (!keep) {
        RemoveMirroredProp(kept, L"Previous");
        DestroyWindow(kept);
    }
    return read ? 0 : 1;
}

bool RunRound(LPTHREAD_START_ROUTINE work, void* argument) {
    HANDLE threads[4];
    int started = 0;
    for (HANDLE& thread : threads)
        if ((thread = CreateThread(nullptr, 0, work, argument, 0, nullptr)))
            ++started;
    bool ended = started == 4 && WaitForMultipleObjects(4, threads, TRUE, 30000) == WAIT_OBJECT_0;
    for (int i = 0; i < started; ++i) {
        DWORD code = STILL_ACTIVE;
        GetExitCodeThread(threads[i], &code);
        ended = ended && code == 0;
        CloseHandle(threads[i]);
    }
    return ended;
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 2)
        return 255;
    TempFolder folder;
    WriteFileBytes(folder.File(L"1.dat"), "AccountName=Acme");
    WriteFileBytes(folder.File(L"2.dat"), "AccountName=Zenith");
    LPTHREAD_START_ROUTINE work = nullptr;
    void* argument = nullptr;
    if (wcscmp(args.argv[1], L"names") == 0) {
        work = LookUpNames;
        argument = const_cast<wchar_t*>(folder.Path().c_str());
    } else if (wcsncmp(args.argv[1], L"mirror", 6) == 0) {
        work = MirrorProperties;
        argument = wcscmp(args.argv[1], L"mirror-kept") == 0 ? &folder : nullptr;
    } else {
        return 255;
    }
    PVOID handler = AddVectoredExceptionHandler(1, CountAccessViolation);
    for (int round = 0; round < 10; ++round)
        if (!RunRound(work, argument))
            return 255;
    RemoveVectoredExceptionHandler(handler);
    return int(g_accessViolations > 254 ? 254 : g_accessViolations);
}
