#include "quarn/base/RandomText.h"

#include <windows.h>

#include <bcrypt.h>

#include <cstdlib>
#include <ctime>

void SeedRandom() {
    srand(GetTickCount());
    srand(unsigned(time(nullptr)) ^ unsigned(rand()));
}

bool GetStrongRandomBytes(void* out, size_t count) {
    return BCRYPT_SUCCESS(BCryptGenRandom(nullptr, static_cast<UCHAR*>(out), ULONG(count),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool MakeRandomLetters(wchar_t* out, int count) {
    out[0] = 0;
    int made = 0;
    while (made < count) {
        UCHAR bytes[16];
        if (!GetStrongRandomBytes(bytes, sizeof bytes)) {
            out[0] = 0;
            return false;
        }
        // 234 = 9 * 26: bytes from 234 up are thrown away so every letter is equally likely.
        for (UCHAR byte : bytes) {
            if (byte < 234 && made < count)
                out[made++] = wchar_t(L'a' + byte % 26);
        }
    }
    out[count] = 0;
    return true;
}

bool MakeRandomId8(wchar_t* out) {
    return MakeRandomLetters(out, 8);
}
