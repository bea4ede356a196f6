#pragma once
// The start-up lock keeps two starts of the program from racing: a worker thread takes the
// mutex "Global\CorvaneStarting" and holds it until released. A desktop start waits for it so
// that a second start finds the first one's instance window instead of making its own.

#include <windows.h>

constexpr DWORD kStartupLockWaitMs = 20000;

// Starts the lock thread and waits at most the time for it to hold the mutex. A time-out is
// not an error (the start goes on unlocked); answers whether the lock is held.
bool AcquireStartupLock(DWORD waitMs = kStartupLockWaitMs);
// Stops the lock thread, which lets the mutex go (or gives up waiting for it).
void ReleaseStartupLock();
