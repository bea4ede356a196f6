#!/usr/bin/env python3
"""Draws the about panel's built-in picture (quarn/about/res/splash.bmp, 8-bit): a blue band
with the product mark below it, room for the name at (90, 91) and for the texts from (10, 160)
that the program paints. Run from the repository root."""
import math
import os

from image_files import bmp8

OUT = os.path.join("quarn", "about", "res", "splash.bmp")
W, H = 440, 240
BAND = 62
SAMPLES = 4

WHITE = (255, 255, 255)
BAND_LEFT, BAND_RIGHT = (16, 46, 112), (52, 116, 206)
ACCENT = (236, 150, 40)
MARK = (33, 93, 198)
FOOTER = (222, 230, 242)
RAMP = 64  # shades of each blend


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def main():
    palette = [WHITE, ACCENT, FOOTER]
    band_base = len(palette)
    palette += [mix(BAND_LEFT, BAND_RIGHT, i / (RAMP - 1)) for i in range(RAMP)]
    mark_base = len(palette)
    # White to the mark's blue, for the smoothed edges of the mark and of the letter in it.
    palette += [mix(WHITE, MARK, i / (RAMP - 1)) for i in range(RAMP)]

    cx, cy, r = 48.0, 109.0, 31.0

    def in_mark(x, y):
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return False
        # A white "C" in the disc: a ring open towards the right.
        angle = math.degrees(math.atan2(y - cy, x - cx))
        in_letter = 11.5 <= d <= 20.5 and not (-42 <= angle <= 42)
        return not in_letter

    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            if y < BAND:
                # A soft diagonal gradient.
                t = min(1.0, max(0.0, (x / W) * 0.8 + (y / BAND) * 0.2))
                row.append(band_base + int(round(t * (RAMP - 1))))
            elif y < BAND + 3:
                row.append(1)
            elif H - 22 <= y < H - 18:
                row.append(2)
            else:
                hits = sum(in_mark(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                           for i in range(SAMPLES) for j in range(SAMPLES))
                cover = hits / (SAMPLES * SAMPLES)
                row.append(mark_base + int(round(cover * (RAMP - 1))) if cover else 0)
        rows.append(row)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    bmp8(OUT, rows, palette)


if __name__ == "__main__":
    main()
