#pragma once
// Wiring of the web interface: the session store, the access check, the pages registered at
// process start and the page table that the service registers at every web server start.

#include "quarn/web/WebHooks.h"

// The record pages come with their own code; until it attaches them, their names answer a
// page saying the feature is not available.
struct WebRecordPageHandlers {
    WebPageHandler account = nullptr;
    WebPageHandler contact = nullptr;
    WebPageHandler lead = nullptr;
    WebPageHandler todo = nullptr;
    WebPageHandler event = nullptr;
};
void SetWebRecordPageHandlers(const WebRecordPageHandlers& handlers);

// The process-start registrations.
void RegisterStartupWebPages();
// The 19 rows of the page table, in order.
void RegisterWebPageTable();
// Attaches the session store, the access check and the registry (with the page table), and
// makes the process-start registrations. Called once before the web server starts.
void InstallWebPages();
