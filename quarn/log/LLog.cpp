#include "quarn/log/LLog.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/LPaths.h"

namespace {

LLogLineListener* g_listener = nullptr;
LLogErrorMailQueue* g_mailQueue = nullptr;
void (*g_clock)(FILETIME*) = nullptr;

// The cached state of the writer, guarded by its lock.
struct LogState {
    LogState() { InitializeCriticalSection(&lock); }
    ~LogState() { DeleteCriticalSection(&lock); }

    CRITICAL_SECTION lock;
    bool haveFolder = false;
    wchar_t folder[260] = {};
    ULONGLONG second = ~0ull;
    wchar_t timeText[16] = {};
    wchar_t path[260] = {};
};

LogState& State() {
    static LogState state;
    return state;
}

const wchar_t* LogFolder(LogState& state) {
    if (!state.haveFolder) {
        GetDataSubFolder(state.folder, L"Logs");
        state.haveFolder = true;
    }
    return state.folder;
}

void CurrentTime(FILETIME* utc) {
    if (g_clock)
        g_clock(utc);
    else
        GetSystemTimeAsFileTime(utc);
}

// The text with its control characters written as escapes, so it stays on one line.
void AppendEscapedText(LString& out, const wchar_t* text) {
    for (const wchar_t* p = text; *p; ++p) {
        wchar_t c = *p;
        if (c >= 0x20 && c != 0x7F) {
            out.AppendChar(c);
        } else if (c == L'\r') {
            out.Append(L"\\r");
        } else if (c == L'\n') {
            out.Append(L"\\n");
        } else if (c == L'\t') {
            out.Append(L"\\t");
        } else {
            wchar_t escape[8];
            FormatStringW(escape, 8, L"\\x%02X", static_cast<unsigned>(c));
            out.Append(escape);
        }
    }
}

} // namespace

void SetLogLineListener(LLogLineListener* listener) {
    g_listener = listener;
}

void SetLogErrorMailQueue(LLogErrorMailQueue* queue) {
    g_mailQueue = queue;
}

void SetLogClock(void (*now)(FILETIME* utc)) {
    g_clock = now;
}

void GetLogFilePath(wchar_t* out, const SYSTEMTIME& localTime) {
    LogState& state = State();
    EnterCriticalSection(&state.lock);
    wchar_t name[80];
    FormatStringW(name, 80, L"%.4d-%.2d-%.2d Corvane Customer Database Log.txt", localTime.wYear,
                  localTime.wMonth, localTime.wDay);
    JoinFolderName(out, LogFolder(state), name);
    LeaveCriticalSection(&state.lock);
}

void WriteLogLine(const wchar_t* text, int severity) {
    if (!text || !*text)
        return;
    LString escaped;
    AppendEscapedText(escaped, text);

    LogState& state = State();
    wchar_t timeText[16];
    EnterCriticalSection(&state.lock);
    FILETIME utc;
    CurrentTime(&utc);
    ULONGLONG second =
        ((static_cast<ULONGLONG>(utc.dwHighDateTime) << 32) | utc.dwLowDateTime) / 10000000ull;
    if (second != state.second) {
        SYSTEMTIME utcTime, local;
        FileTimeToSystemTime(&utc, &utcTime);
        SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &local);
        FormatStringW(state.timeText, 16, L"%.2d:%.2d:%.2d", local.wHour, local.wMinute,
                      local.wSecond);
        GetLogFilePath(state.path, local); // the lock is re-entrant
        state.second = second;
    }
    CopyStringW(state.timeText, timeText, 16);
    LByteBuffer line;
    line.AppendFormatWide(L"%s %s\r\n", state.timeText, escaped.Text());
    // A line that cannot be written within the append budget is lost; the log never blocks
    // its callers for longer.
    AppendToFile(state.path, line.Data(), line.Length());
    LeaveCriticalSection(&state.lock);

    if (g_listener)
        g_listener->BroadcastLogLine(timeText, text, severity);
    if (severity == kLogError && g_mailQueue)
        g_mailQueue->QueueErrorEmail(text);
}

void LogPrintfV(const wchar_t* format, int severity, va_list args) {
    wchar_t text[512];
    LTextBuffer buffer(text, 511);
    buffer.FormatV(format, args);
    buffer.Terminate();
    WriteLogLine(text, severity);
}

void LogPrintf(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    LogPrintfV(format, kLogInformation, args);
    va_end(args);
}

void LogErrorPrintf(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    LogPrintfV(format, kLogError, args);
    va_end(args);
}

void LogConcat(const wchar_t* text1, const wchar_t* text2) {
    LString joined(text1);
    joined.Append(text2);
    WriteLogLine(joined.Text(), kLogInformation);
}
