#pragma once
// The page registry: two lists of {page name, handler}, the page list and the raw-POST list
// (pages that read their POST bodies themselves). A registration goes to the head, so a later
// registration of a name shadows an earlier one; names compare exactly. Entries are never
// removed. The registry is filled before the listener accepts connections and only read
// afterwards.

#include "quarn/web/WebHooks.h"

void RegisterWebPage(const wchar_t* name, WebPageHandler handler);
void RegisterRawPostWebPage(const wchar_t* name, WebPageHandler handler);
// The newest handler of the name, or null.
WebPageHandler FindWebPage(const wchar_t* name);
bool IsRawPostWebPage(const wchar_t* name);

// Attaches the registry to the request loop. registerTable runs at every start of the
// service's web server (the page table; its entries accumulate and the newest win).
void InstallWebPageRegistry(void (*registerTable)());
