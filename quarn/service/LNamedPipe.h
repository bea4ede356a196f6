#pragma once
// One end of a named pipe with overlapped reads and writes that wait through an LJobContext,
// so they can be cancelled and time-limited. Each object has its own event and overlapped
// record; two threads that use one handle (the reader and a writer) each use an object of
// their own, one of which only borrows the handle.

#include "quarn/threads/LJobContext.h"

#include <windows.h>

#include <cstddef>

class LNamedPipe {
public:
    LNamedPipe();
    LNamedPipe(const LNamedPipe&) = delete;
    LNamedPipe& operator=(const LNamedPipe&) = delete;
    // Disconnects (server side) or closes an owned handle, then closes the event.
    ~LNamedPipe();

    // Client side: opens "\\.\pipe\<name>" for reading and writing, no sharing, overlapped;
    // while all instances are busy it waits for a free one, for at most the pipe's default
    // time-out (3,000 ms) in all. False leaves the handle invalid.
    bool Connect(const wchar_t* name);
    // A new event and overlapped record, then Connect.
    bool CreateClient(const wchar_t* name);
    // The handle is valid and a peek on the pipe succeeds.
    bool IsConnected();

    // Overlapped write of all bytes: 0 done, 1 cancelled, 2 failed or timed out (a cancelled or
    // timed-out wait cancels the I/O first).
    LWaitResult Write(const void* bytes, size_t length, DWORD milliseconds, LJobContext& job);
    // Reads exactly length bytes, waiting for each pending part within the one limit.
    LWaitResult Read(void* buffer, size_t length, DWORD milliseconds, LJobContext& job);

    // Server side: waits for a client on this instance (no time limit; the job's stop ends the
    // wait). 0 when a client is connected.
    LWaitResult AcceptClient(LJobContext& job);

    // Closes an owned handle. Disconnect (server side): disconnect, then close.
    void Close();
    void Disconnect();
    static void CloseAndDelete(LNamedPipe* pipe);

    // Takes ownership of a handle (an invalid one empties the object).
    void Adopt(HANDLE handle);
    // Hands the handle over; the object is left without one.
    HANDLE Release();
    // Uses a handle owned elsewhere: never closed or disconnected by this object.
    void Borrow(HANDLE handle);

    HANDLE Handle() const { return m_handle; }
    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    // Reads or writes all bytes, one overlapped call and wait per part.
    LWaitResult Transfer(char* bytes, size_t length, DWORD milliseconds, LJobContext& job,
                         bool write);
    LWaitResult Finish(DWORD milliseconds, LJobContext& job, DWORD* transferred);

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    bool m_owned = true;
    HANDLE m_event;
    OVERLAPPED m_overlapped;
};

// One new instance of the service pipe: duplex, overlapped, byte mode, up to 255 instances,
// 64 KiB buffers, 3,000 ms default time-out, local clients only; full access for the system
// and administrators, read and write for authenticated users. INVALID_HANDLE_VALUE on failure.
HANDLE CreateServicePipe(const wchar_t* name);
