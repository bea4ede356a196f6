// The web server alone for the benchmark scripts:
//   web_bench_server <port> <web folder> <seconds> [data folder] [connections per address]
// serves the folder's files on the port for that long, then stops. With a data folder it
// runs as the service does: that data root, the program's pages and its session store.
// Every benchmark client comes from 127.0.0.1, so the per-address limit is raised to the
// server's cap unless given.

#include "crm/web/WebPages.h"
#include "quarn/files/DataRoot.h"
#include "tests/support/HelperArgs.h"
#include "tests/support/web/TestWebServer.h"

#include <cstdlib>

int main() {
    HelperArgs args;
    if (args.argc < 4)
        return 2;
    WebServerOptions options;
    options.webFolder = args.argv[2];
    options.registerPages = args.argc > 4;
    options.maxConnectionsPerPeer =
        args.argc > 5 ? static_cast<size_t>(_wtoi(args.argv[5])) : options.maxConnections;
    if (args.argc > 4) {
        SetDataRootFolder(args.argv[4]);
        InstallWebPages();
    }
    TestWebServer server(options, _wtoi(args.argv[1]));
    server.Start();
    Sleep(static_cast<DWORD>(_wtoi(args.argv[3])) * 1000);
    server.Stop();
    return 0;
}
