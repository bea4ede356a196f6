#pragma once
// Names as a list of about a thousand records holds them, in a random order that is the same
// on every run: both cases, accents, apostrophes and hyphens, digit runs of different lengths
// (Item 9, Item 10), repeated names.

#include <string>
#include <vector>

std::vector<std::wstring> ShuffledNames(int count, unsigned seed);
