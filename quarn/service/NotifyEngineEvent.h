#pragma once
// Engine events raised by the web-access settings (a changed port or switch, a routing
// problem) reach the code that acts on them.

#include <cstdint>

// In the desktop, the code goes to the service as a pipe command; in the service, to the
// service thread's command handler (never run on the caller's thread: a web connection that
// restarted the web server would wait for itself). 0 when neither exists, else 1.
int NotifyEngineEvent(uint32_t code);
