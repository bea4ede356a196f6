#pragma once
// The background service's entry: the service main that the control dispatcher runs, its
// control handler, and the "-service" mode that starts the dispatcher.

#include <winsock2.h> // before windows.h: the service main also runs the web server

// Given to the service control dispatcher: builds the engine, starts the web server when web
// access is on, reports running, serves until a stop, shuts everything down and reports
// stopped.
void WINAPI ServiceMain(DWORD argumentCount, wchar_t** arguments);
// Stop and shut-down set the engine's stop event; every control reports the status again.
void WINAPI ServiceControlHandler(DWORD control);

// The "-service" mode: runs the dispatcher with the one service, then waits (at most
// 30 seconds) until the service main has finished, so the process never ends while the engine
// is still being taken down. Answers the process exit code (0).
int RunServiceDispatcher();
