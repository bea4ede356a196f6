#pragma once
// The routing test: finds the public address, maps the public port on the router through UPnP
// or tells the user how to forward it by hand, and checks through the maker's reachability
// service that the port can be reached from the internet. Its findings go into the Routing
// settings, a problem with its knowledge-base article. The internet is reached only through
// GetRoutingClients().

class LJobContext;

// The whole test (the first time, or when the user asks for it), with the local port P and the
// public port Q of the settings: kRoutingDone when the port was reached, kRoutingCancelled,
// kRoutingFailed (the problem stored).
int RunRoutingWizard(LJobContext& job);
// The check at later web server starts: the UPnP mapping made again, or the computer's own
// public address compared with the stored one. kRoutingDone unless cancelled.
int RunRoutingRecheck(LJobContext& job);
