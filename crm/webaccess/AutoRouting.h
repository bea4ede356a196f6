#pragma once
// The routing check of the service's web server start: the routing test the first time web
// access runs, the re-check at every later start; then the desktop hears that a routing
// problem may be pending.

#include "quarn/web/WebServer.h" // winsock2.h before windows.h

#include "quarn/threads/LThread.h"

// With web access enabled: the re-check (marquee on, the public port stored) once the test
// has run, else the test, remembered in WebServer\AutoRouting unless it was cancelled.
// Raises the routing-problem event unless cancelled; the test's answer.
int RunAutoRouting(LJobContext& job);

// Runs RunAutoRouting on a thread of its own beside the web server's listener.
class AutoRoutingKeeper : public LPublicAccessKeeper {
public:
    void StartKeeping(int priority) override { m_worker.Start(priority); }
    void StopKeeping() override { m_worker.Stop(); }
    bool IsKeeping() const { return m_worker.IsRunning(); }

private:
    class Worker : public LThread {
    public:
        Worker() : LThread("Routing") {}
        ~Worker() override { Stop(); }

    protected:
        void Run() override { RunAutoRouting(*this); }
    };
    Worker m_worker;
};

// The service's web server runs the check, and the logon-details mail gives the access
// addresses.
void AttachAutoRouting();
