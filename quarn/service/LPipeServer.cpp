#include "quarn/service/LPipeServer.h"

#include "quarn/base/TextConvert.h"

LPipeServer::LPipeServer(const char* threadName, const wchar_t* pipeName) : LThread(threadName) {
    CopyStringW(pipeName, m_pipeName, 260);
}

LPipeServer::~LPipeServer() {
    Stop();
}

bool LPipeServer::CreateFirstInstance() {
    m_listening.Adopt(CreateServicePipe(m_pipeName));
    return m_listening.IsValid();
}

void LPipeServer::Run() {
    while (m_listening.IsValid()) {
        if (m_listening.AcceptClient(*this) != kWaitDone)
            break;
        HANDLE next = CreateServicePipe(m_pipeName);
        OnClientConnected(m_listening);
        // A handle the client thread did not take is dropped with its client.
        m_listening.Disconnect();
        m_listening.Adopt(next);
    }
    m_listening.Disconnect();
}
