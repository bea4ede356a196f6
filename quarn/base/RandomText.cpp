#include "quarn/base/RandomText.h"

#include <windows.h>

#include <bcrypt.h>

#include <cstdlib>
#include <ctime>

void SeedRandom() {
    srand(GetTickCount());
    srand(unsigned(time(nullptr)) ^ unsigned(rand()));
}

bool MakeRandomId8(wchar_t* out) {
    out[0] = 0;
    wchar_t letters[9];
    int count = 0;
    while (count < 8) {
        UCHAR bytes[16];
        if (!BCRYPT_SUCCESS(
                BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return false;
        // 234 = 9 * 26: bytes from 234 up are thrown away so every letter is equally likely.
        for (UCHAR byte : bytes) {
            if (byte < 234 && count < 8)
                letters[count++] = wchar_t(L'a' + byte % 26);
        }
    }
    letters[8] = 0;
    for (int i = 0; i < 9; ++i)
        out[i] = letters[i];
    return true;
}
