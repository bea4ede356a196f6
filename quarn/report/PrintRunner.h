#pragma once
// Printing a report: the printer dialog, then the job rendered page by page on the printer's
// DC as one spooler document.

#include "quarn/report/LPrintJob.h"

// The spooler's name of every printed report.
extern const wchar_t kPrintDocumentName[]; // "Corvane Customer Database Printing"

// Prints with the default settings (A4 preselected, one copy).
bool PrintReport(HWND owner, LPrintJob& job);
// The printer dialog with the settings, the job's Prepare, then the printout. Errors other
// than a cancel are shown as "Printing Error"; answers whether the report was printed (a
// print the user or the application aborted counts as printed).
bool RunPrintJob(LPrintJob& job, PrintSettings& settings, HWND owner);
// One spooler document on the DC (which stays the caller's): StartDoc, the job's pages, EndDoc.
// A failed page aborts the document. False with the system error code on failure; a document
// aborted by the user or the application counts as printed.
bool PrintJobToDc(HDC dc, LPrintJob& job, DWORD* error);
