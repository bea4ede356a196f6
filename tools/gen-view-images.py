#!/usr/bin/env python3
"""Draws the small icons of the record views into crm/views/res: the "open" arrow of the
property panels' buttons and the red cross of the related lists' action column. Run from the
repository root."""
import importlib.util
import math
import os

_spec = importlib.util.spec_from_file_location(
    "frame_images", os.path.join(os.path.dirname(__file__), "gen-frame-images.py"))
frame_images = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(frame_images)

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


def open_arrow(size):
    px = frame_images.canvas(size, size)
    s = size / 16
    green = (46, 125, 50)
    # A page corner and an arrow leaving it to the upper right.
    frame_images.rect(px, int(2 * s), int(5 * s), int(11 * s), int(14 * s), (90, 110, 140))
    frame_images.rect(px, int(3 * s), int(6 * s), int(10 * s), int(13 * s), (255, 255, 255))
    stroke(px, 5 * s, 11 * s, 13 * s, 3 * s, 2.2 * s, green)
    stroke(px, 8 * s, 3 * s, 13.5 * s, 3 * s, 2.2 * s, green)
    stroke(px, 13 * s, 2.5 * s, 13 * s, 8 * s, 2.2 * s, green)
    return px


def red_cross(size):
    px = frame_images.canvas(size, size)
    s = size / 16
    red = (200, 30, 30)
    stroke(px, 4 * s, 4 * s, 12 * s, 12 * s, 3 * s, red)
    stroke(px, 12 * s, 4 * s, 4 * s, 12 * s, 3 * s, red)
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    frame_images.ico(os.path.join(OUT, "open.ico"), [open_arrow(16), open_arrow(32)])
    frame_images.ico(os.path.join(OUT, "cross.ico"), [red_cross(16), red_cross(32)])


main()
