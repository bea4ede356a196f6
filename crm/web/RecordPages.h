#pragma once
// The five web record pages: accounts, contacts, leads, to-dos and events.

// Attaches the pages' handlers to the page table.
void InstallWebRecordPages();
