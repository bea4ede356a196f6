#pragma once
// The acceptor of a named-pipe server: a thread that waits for each client on the listening
// instance, makes the next instance and hands the connected one to OnClientConnected.

#include "quarn/service/LNamedPipe.h"
#include "quarn/threads/LThread.h"

class LPipeServer : public LThread {
public:
    // name: the pipe name without "\\.\pipe\".
    LPipeServer(const char* threadName, const wchar_t* pipeName);
    ~LPipeServer() override;

    // Creates the first listening instance; false when the pipe cannot be made.
    bool CreateFirstInstance();
    // Disconnects the listening instance (after the thread has stopped).
    void DisconnectListeningPipe() { m_listening.Disconnect(); }
    const wchar_t* PipeName() const { return m_pipeName; }

protected:
    void Run() override;
    // Takes the connected instance's handle (Release) or leaves it to be disconnected.
    virtual void OnClientConnected(LNamedPipe& pipe) = 0;

private:
    wchar_t m_pipeName[260];
    LNamedPipe m_listening;
};
