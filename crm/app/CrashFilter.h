#pragma once
// The process's unhandled-exception filter and the crash reporter's tables, installed before
// wWinMain runs so that every thread of the program (the main thread's "MAIN" breadcrumb
// first) reports into the same tables.

#include <windows.h>

// Where a desktop crash's identifier waits for the next start to offer a report; the service
// keeps its own in Errors\Exception.
constexpr wchar_t kCrashSection[] = L"Errors";
constexpr wchar_t kServiceCrashValue[] = L"Exception";
constexpr wchar_t kDesktopCrashValue[] = L"GuiException";

// Attaches the breadcrumb table and the crash context, records the calling thread as the main
// thread and installs CrashFilter.
void InstallCrashFilter();

// Writes the dump, records the identifier (and in the service logs it and mails it), then ends
// the process with exit code 1. Exception codes it does not name go to the system.
LONG WINAPI CrashFilter(EXCEPTION_POINTERS* exception);
