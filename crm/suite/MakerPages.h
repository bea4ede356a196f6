#pragma once
// Addresses of the maker's pages named in the program tables: a leading '+' names the
// maker's primary site, any other name its secondary (product) site.

#include <string>

std::wstring MakerSitePage(const wchar_t* page);
// Opens it through the shell opener; false when the shell refused.
bool OpenMakerSitePage(const wchar_t* page);
