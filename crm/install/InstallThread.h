#pragma once
// The "Install" thread: writes the program and the payload's files, then applies the settings
// after a good extraction. The GUI thread waits for it (the installing page's timer, then a
// blocking wait).

#include "crm/install/InstallRequest.h"
#include "crm/install/KernelHandle.h"

#include "quarn/threads/LThread.h"

class InstallThread : public LThread {
public:
    explicit InstallThread(const InstallRequest& request);
    ~InstallThread() override;

    // Set once Run has ended (also when it never started: see Finish).
    HANDLE DoneEvent() const { return m_done.Get(); }
    bool HasEnded() const;
    // Waits without limit for the end.
    void WaitUntilEnded();
    // Every file is in place and every setting written.
    bool Succeeded() const { return m_succeeded; }

protected:
    void Run() override;

private:
    InstallRequest m_request;
    LKernelHandle m_done;
    volatile bool m_succeeded = false;
};

// Chooses and checks the install folder, prepares the program folders and starts the thread at
// the lowest priority; false (with the failure reported) when it did not start.
bool StartInstallThread(InstallThread& thread);
