#pragma once
// Button pictures with per-pixel alpha: a premultiplied 32-bit picture and a greyed, half
// transparent copy for disabled buttons.

#include <windows.h>

class LAlphaBitmapPair {
public:
    LAlphaBitmapPair() = default;
    LAlphaBitmapPair(const LAlphaBitmapPair&) = delete;
    LAlphaBitmapPair& operator=(const LAlphaBitmapPair&) = delete;
    ~LAlphaBitmapPair() { Free(); }
    void Free();

    HBITMAP normal = nullptr;
    HBITMAP disabled = nullptr;
};

// Loads the program's bitmap resource (nothing when the pair is already loaded).
bool LoadAlphaBitmap(LAlphaBitmapPair& pair, int resourceId);
// The smallest of the sizes the program's icons carry (16, 24, 32 and 48 pixels) that is at
// least that many pixels, else the largest.
int IconSizeAtLeast(int pixels);
// Loads the picture of a button drawn `height` pixels high: the program's icon resource of
// that id at IconSizeAtLeast(height) when it has one (its 32-bit image of that size), else
// its bitmap resource. Nothing when the pair is already loaded.
bool LoadAlphaPicture(LAlphaBitmapPair& pair, int resourceId, int height);
// Takes over a loaded DIB section: 32-bit pictures are premultiplied; other depths become
// 32-bit with alpha 255, except that the colour (192, 192, 192) of an 8-bit picture becomes
// fully transparent; then the disabled copy is made.
bool MakeAlphaBitmapPair(LAlphaBitmapPair& pair, HBITMAP dibSection);

void DrawAlphaBitmap(HBITMAP bitmap, HDC dc, int x, int y);
void DrawAlphaBitmapScaled(HBITMAP bitmap, HDC dc, int x, int y, int width, int height);
