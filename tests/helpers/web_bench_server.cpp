// The web server alone for the benchmark script: web_bench_server <port> <web folder> <seconds>
// serves the folder's files on the port for that long, then stops.

#include "tests/support/web/TestWebServer.h"
#include "tests/support/HelperArgs.h"

#include <cstdlib>

int main() {
    HelperArgs args;
    if (args.argc < 4)
        return 2;
    WebServerOptions options;
    options.webFolder = args.argv[2];
    options.registerPages = false;
    TestWebServer server(options, _wtoi(args.argv[1]));
    server.Start();
    Sleep(static_cast<DWORD>(_wtoi(args.argv[3])) * 1000);
    server.Stop();
    return 0;
}
