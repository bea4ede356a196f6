#pragma once
// The desktop's end of the service pipe: connects (starting the installed service when
// needed), sends commands, and runs a reader thread that hands the service's notifications to
// the GUI thread through a hidden notify window. Built on the GUI thread, which alone calls
// SendCommand, Query, EnsureServiceRunning and the destructor.

#include "quarn/base/LByteBuffer.h"
#include "quarn/service/LNamedPipe.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/threads/LQueuedNotifyDataHandler.h"
#include "quarn/threads/LThread.h"

#include <cstdint>

// Receives engine messages on the GUI thread (the main window installs one).
class LServiceEngineHandler {
public:
    virtual ~LServiceEngineHandler() = default;
    virtual void OnEngineMessage(uint32_t code, const void* data, size_t length) = 0;
};

class LServiceEngineProxy : public LThread, private LQueuedNotifyDataOwner {
public:
    // pipeName: without "\\.\pipe\" (kServicePipeName for the real service).
    explicit LServiceEngineProxy(const wchar_t* pipeName = kServicePipeName);
    ~LServiceEngineProxy() override;

    // The proxy while it exists, else null.
    static LServiceEngineProxy* Current();

    // null restores the default handler, which does nothing.
    void SetHandler(LServiceEngineHandler* handler);
    // A command (type 1) with the next sequence number, written within 15 s; not answered.
    void SendCommand(uint32_t code);
    // A status (2) or data (3) query answered by a reply of the same sequence within the
    // time: true with the answer code and its data (out may be null).
    bool Query(uint16_t type, uint32_t code, uint32_t* answer, LByteBuffer* out,
               DWORD milliseconds);
    // Connected already: nothing. Else connects, starting the service when the first try
    // fails, and starts the reader; logs "Unable to start the background service!." when
    // neither works.
    void EnsureServiceRunning();
    // Posts a code to the proxy's own notify window (the web-access switch posts 0x100000d and
    // 0x100000e this way).
    void PostEngineCode(uint32_t code);

    // The reader's entry for engine notifications (any thread).
    void QueueNotification(uint32_t code, const void* data, size_t length);
    // On the GUI thread, from the notify window.
    void OnEngineMessage(uint32_t code, const void* data, size_t length);

    bool IsConnected();
    uint32_t Sequence() const { return m_sequence; }

protected:
    void Run() override;
    // Starts the installed service (the tests replace it).
    virtual bool StartService();
    // Stops it without waiting.
    virtual void StopService();

private:
    struct ReplyBlock {
        LByteBuffer* data;
        uint32_t code;
    };

    void OnQueuedNotifyData(int code, const void* data, size_t length) override;
    void HandleReply(const PipeMessageHeader& header, const void* payload);
    // Replaces the client pipe by a new one; true when it is connected.
    bool Reconnect();
    void DisconnectAndStop();

    wchar_t m_pipeName[260];
    LQueuedNotifyDataHandler* m_notifyWindow;
    LServiceEngineHandler* m_handler = nullptr;
    volatile uint32_t m_sequence = 0;
    LNamedPipe* m_clientPipe = nullptr;
    CRITICAL_SECTION m_pipeLock;  // the client pipe pointer and the GUI thread's writes
    CRITICAL_SECTION m_replyLock; // the reply block
    HANDLE m_replyEvent;
    ReplyBlock* m_reply = nullptr;
};
