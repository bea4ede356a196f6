#pragma once
// Whether this process runs as the background service, where no desktop is present: the
// network code then never dials and treats the Internet as reachable. The process entry sets
// it just before it starts the service dispatcher.

bool IsServiceProcess();
void SetServiceProcess(bool service);
