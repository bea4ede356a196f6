#pragma once
// The web server as the service engine and the desktop's commands see it.

#include <cstdint>

class LWebServerInterface {
public:
    virtual ~LWebServerInterface() = default;
    // Starts the server as configured (in the service: registers the pages first).
    virtual void Start() = 0;
    // Stops and starts again, or only stops when web access is switched off.
    virtual void Restart() = 0;
    virtual void Stop() = 0;
};

// The service's handler of desktop commands: command 1 stops the web server and, when
// WebServer\Enabled is on, logs "Restarting web server" and starts it again; every other code
// does nothing.
void WebServerCommand(uint32_t code, LWebServerInterface& server);
