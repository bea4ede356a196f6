#pragma once
// The accounts of the desktop benchmarks: count account records 1 to count in the folder,
// named "Account <n> of the benchmark" in an order other than the files' (so a sort has work
// to do), each with a phone number; with firstName, account 1 takes that name instead.

#include <windows.h>

bool WriteBenchAccounts(const wchar_t* folder, int count, const wchar_t* firstName = nullptr);

// Milliseconds from a QueryPerformanceCounter reading to now.
double MillisecondsSince(const LARGE_INTEGER& start);
