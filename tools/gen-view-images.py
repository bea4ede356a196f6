#!/usr/bin/env python3
"""Draws the red cross of the related lists' action column into crm/views/res (the property
panels' open icon comes from tools/make-icons.py at build time). Run from the repository
root."""
import math
import os

from image_files import canvas, ico

OUT = os.path.join("crm", "views", "res")


def stroke(px, x0, y0, x1, y1, width, color):
    h, w = len(px), len(px[0])
    for y in range(h):
        for x in range(w):
            cx, cy = x + 0.5, y + 0.5
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((cx - x0) * dx + (cy - y0) * dy) / (dx * dx + dy * dy)))
            d = math.hypot(cx - (x0 + t * dx), cy - (y0 + t * dy))
            if d <= width / 2:
                a = 255 if d <= width / 2 - 0.7 else int(255 * max(0.0, (width / 2 - d) / 0.7))
                old = px[y][x]
                if a > old[3]:
                    px[y][x] = color + (a,)


def red_cross(size):
    px = canvas(size, size)
    s = size / 16
    red = (200, 30, 30)
    stroke(px, 4 * s, 4 * s, 12 * s, 12 * s, 3 * s, red)
    stroke(px, 12 * s, 4 * s, 4 * s, 12 * s, 3 * s, red)
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    ico(os.path.join(OUT, "cross.ico"), [red_cross(16), red_cross(32)])


if __name__ == "__main__":
    main()
