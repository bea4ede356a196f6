#pragma once
// Tests of what a thread leaves for its end. The system swallows a fault there (the program
// never hears of it), and a fault on freed storage only shows when the storage was reused:
// the ending_threads helper counts the faults, and runs with freed blocks filled, so such a
// destructor faults every time.

// Runs the helper's workload ("names", "mirror" or "mirror-kept"); its exit code: the faults
// seen, 255 when a thread failed its work, -1 when the helper did not end in time.
int RunEndingThreadsHelper(const wchar_t* workload);
