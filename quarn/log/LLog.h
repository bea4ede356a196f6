#pragma once
// The daily log file that the desktop and the service both write in the data root's "Logs"
// folder: "YYYY-MM-DD Corvane Customer Database Log.txt", lines "HH:MM:SS text" in UTF-8
// (no byte-order mark), appended from every thread and both processes.

#include <windows.h>

#include <cstdarg>

enum LLogSeverity {
    kLogInformation = 0,
    kLogError = 1,
};

// The service engine hears every line (to broadcast it to the desktops); attached by the
// service, absent in the desktop.
class LLogLineListener {
public:
    virtual ~LLogLineListener() = default;
    // timeText is "HH:MM:SS"; text is the line as given, control characters and all.
    virtual void BroadcastLogLine(const wchar_t* timeText, const wchar_t* text, int severity) = 0;
};

// Error lines are queued for the administrator's error e-mail; attached by the mailer.
class LLogErrorMailQueue {
public:
    virtual ~LLogErrorMailQueue() = default;
    virtual void QueueErrorEmail(const wchar_t* text) = 0;
};

void SetLogLineListener(LLogLineListener* listener);
void SetLogErrorMailQueue(LLogErrorMailQueue* queue);

// Appends the line to the day's file (dropped without notice when the file stays locked for
// 500 ms), then hands it to the listener and, for errors, to the mail queue. An empty text
// writes nothing. Control characters in the text are written escaped ("\r", "\n", "\t",
// "\x1B"), so one text is always one line of the file.
void WriteLogLine(const wchar_t* text, int severity);
// At most 511 formatted characters (the formatter's %s, %H and %U conversions).
void LogPrintfV(const wchar_t* format, int severity, va_list args);
void LogPrintf(const wchar_t* format, ...);
void LogErrorPrintf(const wchar_t* format, ...);
void LogConcat(const wchar_t* text1, const wchar_t* text2);

// The day's file path for a local time into out (260); the folder is computed on first use.
void GetLogFilePath(wchar_t* out, const SYSTEMTIME& localTime);

// Where the log takes the current time from (UTC); tests move the clock. Null restores the
// system clock.
void SetLogClock(void (*now)(FILETIME* utc));
