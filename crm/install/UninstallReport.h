#pragma once
// The anonymous report of why the program was uninstalled, posted as a URL form to the maker's
// report service.

class LByteBuffer;

// "software=Corvane&version=3.01&report=UINSTALL&text=<code>-<comment as UTF-8, percent-
// encoded>&language=en&platform=Win", "&wine=1" under Wine, "&extra1=<Settings\InstallDate>",
// then the usage sample ("&usage=...", nothing when there is none).
void BuildUninstallReport(const char* reasonCode, const wchar_t* comment, LByteBuffer& body);
// Posts the report and waits for the post to end; the answer is not looked at.
void SendUninstallReport(const char* reasonCode, const wchar_t* comment);
