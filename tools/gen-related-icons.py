#!/usr/bin/env python3
"""Draws the icons of the related lists and the record panels into crm/related/res: the red
cross of the lists' delete cells (icon 2) and the arrow of the panels' open buttons (icon 5).
Run from the repository root. The ICO writer is the frame pictures' one (loading that script
redraws the frame pictures too, which come out the same)."""
import importlib.util
import math
import os

spec = importlib.util.spec_from_file_location("frame", os.path.join("tools", "gen-frame-images.py"))
frame = importlib.util.module_from_spec(spec)
spec.loader.exec_module(frame)

OUT = os.path.join("crm", "related", "res")


def segment(px, x0, y0, x1, y1, width, color):
    for y in range(len(px)):
        for x in range(len(px[0])):
            cx, cy = x + 0.5, y + 0.5
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((cx - x0) * dx + (cy - y0) * dy) / (dx * dx + dy * dy)))
            d = math.hypot(cx - (x0 + t * dx), cy - (y0 + t * dy))
            if d <= width / 2:
                a = 255 if d <= width / 2 - 1 else int(255 * (width / 2 - d))
                old = px[y][x]
                if a > old[3]:
                    px[y][x] = color + (a,)


def red_cross(size):
    px = frame.canvas(size, size)
    m = size * 0.22
    segment(px, m, m, size - m, size - m, size * 0.2, (200, 30, 30))
    segment(px, size - m, m, m, size - m, size * 0.2, (200, 30, 30))
    return px


def open_arrow(size):
    px = frame.canvas(size, size)
    blue = (30, 90, 170)
    frame.rect(px, 2, 4, size - 5, size - 2, (250, 250, 250))
    segment(px, 2, 4, 2, size - 2, 1.5, blue)
    segment(px, 2, size - 2.5, size - 5, size - 2.5, 1.5, blue)
    segment(px, 5, size - 5, size - 3, 3, size * 0.14, blue)
    segment(px, size - 8, 3, size - 3, 3, size * 0.14, blue)
    segment(px, size - 3, 3, size - 3, 8, size * 0.14, blue)
    return px


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    frame.ico(os.path.join(OUT, "delete-cross.ico"), [red_cross(16), red_cross(32)])
    frame.ico(os.path.join(OUT, "open-record.ico"), [open_arrow(16), open_arrow(32)])
