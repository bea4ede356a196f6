#pragma once
// The background service as the restore sees it: running or not, stopped before the data root
// is moved away and started again once the new data is in. Tests attach a recorder.

class BackgroundServiceControl {
public:
    virtual ~BackgroundServiceControl() = default;
    virtual bool IsRunning();
    // True once the service reports stopped.
    virtual bool Stop();
    virtual bool Start();
};

// The control attached last, else the one that talks to the Service Control Manager.
BackgroundServiceControl& ServiceControl();
// Attaches a control (the caller keeps it alive); null goes back to the real one.
void SetServiceControl(BackgroundServiceControl* control);
