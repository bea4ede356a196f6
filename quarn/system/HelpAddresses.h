#pragma once
// The addresses of the maker's online help pages and knowledge-base articles (on the maker's
// host of the build, MakerWebServices), and their installation in the desktop's help command
// and in the web server's help redirects.

class LString;

// "http://<host>/help/en/corvane/win/<topic>.html" with the product query, the usage sample
// when asked for, and the days and runs.
void BuildHelpPageUrl(const wchar_t* topic, bool withUsageSample, LString& out);
// "http://<host>/kb/<number>.html".
void BuildKnowledgeBaseUrl(int number, LString& out);

// The window toolkit's help (F1, the title bar's help glyph, "Help Contents") opens the topic's
// page, with a usage sample of this desktop's commands.
void InstallDesktopHelpAddress();
// The web server answers "help/<topic>.html" with a redirect to the topic's page.
void InstallServiceHelpAddress();
