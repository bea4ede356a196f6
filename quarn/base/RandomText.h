#pragma once
// Random choices: the runtime's generator for choices that need no secrecy, the platform's
// strong source for anything a stranger must not guess.

#include <cstddef>

// Seeds rand() with the tick count, then with the current time XOR a first random value.
void SeedRandom();
// Eight letters 'a' to 'z' and a terminator into out (9 characters), each uniform from the
// platform's cryptographically strong source. Answers false (out empty) when that source
// fails: never falls back to a guessable generator.
bool MakeRandomId8(wchar_t* out);
// count letters 'a' to 'z' and a terminator (count + 1 characters), the same way.
bool MakeRandomLetters(wchar_t* out, int count);
// count bytes from the platform's strong source; false when it fails.
bool GetStrongRandomBytes(void* out, size_t count);
