#pragma once
// Opens the maker's pages named in the program tables (MakerSitePage gives their addresses).

// Opens it through the shell opener; false when the shell refused.
bool OpenMakerSitePage(const wchar_t* page);
