#!/usr/bin/env python3
"""Draws the small glyphs of the main frame, the command bar and the task pane (32-bit BMP
with alpha, and ICO files) into quarn/ui/res/frame. The icons come from tools/make-icons.py at
build time. Run from the repository root."""
import math
import os

from image_files import bmp32, canvas, ico

OUT = os.path.join("quarn", "ui", "res", "frame")


def disc(px, cx, cy, r, color):
    for y in range(len(px)):
        for x in range(len(px[0])):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= r:
                a = 255 if d <= r - 1 else int(255 * (r - d))
                px[y][x] = color + (a,)


def rect(px, x0, y0, x1, y1, color):
    for y in range(max(0, y0), min(len(px), y1)):
        for x in range(max(0, x0), min(len(px[0]), x1)):
            px[y][x] = color + (255,)


def help_glyph(size, color):
    px = canvas(size, size)
    disc(px, size / 2, size / 2, size / 2 - 0.5, color)
    s = size / 16
    rect(px, int(7 * s), int(11 * s), int(9 * s), int(13 * s), (255, 255, 255))
    rect(px, int(7 * s), int(7 * s), int(9 * s), int(10 * s), (255, 255, 255))
    rect(px, int(5 * s), int(3 * s), int(11 * s), int(5 * s), (255, 255, 255))
    rect(px, int(9 * s), int(4 * s), int(11 * s), int(8 * s), (255, 255, 255))
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    blue, grey = (40, 110, 200), (120, 120, 120)
    bmp32(os.path.join(OUT, "help.bmp"), help_glyph(16, blue))
    bmp32(os.path.join(OUT, "help-hot.bmp"), help_glyph(16, (0, 137, 255)))
    bmp32(os.path.join(OUT, "help-large.bmp"), help_glyph(24, blue))
    strip = canvas(1, 19)
    for y in range(19):
        v = 255 - y * 3
        strip[y][0] = (v, v, v, 255)
    bmp32(os.path.join(OUT, "status-strip.bmp"), strip)
    ico(os.path.join(OUT, "frame-glyph.ico"), [help_glyph(14, grey)])
    expand = canvas(18, 21)
    disc(expand, 9, 10.5, 8, (255, 255, 255))
    collapse = [row[:] for row in expand]
    for i in range(4):
        rect(expand, 6 + i, 8 + i, 12 - i, 9 + i, (33, 93, 198))
        rect(collapse, 6 + i, 12 - i, 12 - i, 13 - i, (33, 93, 198))
    ico(os.path.join(OUT, "pane-expand.ico"), [expand])
    ico(os.path.join(OUT, "pane-collapse.ico"), [collapse])


if __name__ == "__main__":
    main()
