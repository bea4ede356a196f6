#!/usr/bin/env python3
"""Draws the small pictures of the main frame, the command bar, the toolbar and the task pane
(32-bit BMP with alpha, and ICO files) into quarn/ui/res/frame. Run from the repository root."""
import math
import os
import struct

OUT = os.path.join("quarn", "ui", "res", "frame")


def canvas(w, h):
    return [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]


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


def bmp32(path, px):
    h, w = len(px), len(px[0])
    rows = b"".join(bytes(c for (r, g, b, a) in row for c in (b, g, r, a)) for row in reversed(px))
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 32, 0, len(rows), 2835, 2835, 0, 0)
    data = b"BM" + struct.pack("<IHHI", 14 + 40 + len(rows), 0, 0, 54) + header + rows
    open(path, "wb").write(data)


def ico(path, images):
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for px in images:
        h, w = len(px), len(px[0])
        rows = b"".join(bytes(c for (r, g, b, a) in row for c in (b, g, r, a)) for row in reversed(px))
        mask_row = ((w + 31) // 32) * 4
        mask = b"\0" * (mask_row * h)
        header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
        blob = header + rows + mask
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs += blob
    open(path, "wb").write(struct.pack("<HHH", 0, 1, len(images)) + entries + blobs)


def help_glyph(size, color):
    px = canvas(size, size)
    disc(px, size / 2, size / 2, size / 2 - 0.5, color)
    s = size / 16
    rect(px, int(7 * s), int(11 * s), int(9 * s), int(13 * s), (255, 255, 255))
    rect(px, int(7 * s), int(7 * s), int(9 * s), int(10 * s), (255, 255, 255))
    rect(px, int(5 * s), int(3 * s), int(11 * s), int(5 * s), (255, 255, 255))
    rect(px, int(9 * s), int(4 * s), int(11 * s), int(8 * s), (255, 255, 255))
    return px


def picture(w, h, color, mark):
    px = canvas(w, h)
    rect(px, 1, 1, w - 1, h - 1, color)
    if mark == "page":
        rect(px, w // 4, h // 4, w - w // 4, h - h // 4, (255, 255, 255))
    elif mark == "left":
        for i in range(h // 3):
            rect(px, w // 3 + i, h // 2 - i, w // 3 + i + 1, h // 2 + i + 1, (255, 255, 255))
    elif mark == "right":
        for i in range(h // 3):
            rect(px, 2 * w // 3 - i, h // 2 - i, 2 * w // 3 - i + 1, h // 2 + i + 1, (255, 255, 255))
    elif mark == "cross":
        for i in range(w // 4, w - w // 4):
            rect(px, i, i * h // w, i + 2, i * h // w + 2, (255, 255, 255))
            rect(px, i, (w - 1 - i) * h // w, i + 2, (w - 1 - i) * h // w + 2, (255, 255, 255))
    elif mark == "grid":
        for y in range(3, h - 3, 6):
            for x in range(3, w - 3, 6):
                rect(px, x, y, x + 4, y + 4, (255, 255, 255))
    return px


def share(color, hot):
    px = canvas(20, 16)
    c = tuple(min(255, v + 40) for v in color) if hot else color
    rect(px, 2, 0, 18, 16, c)
    rect(px, 8, 4, 12, 12, (255, 255, 255))
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    blue, green, grey = (40, 110, 200), (40, 150, 60), (120, 120, 120)
    bmp32(os.path.join(OUT, "help.bmp"), help_glyph(16, blue))
    bmp32(os.path.join(OUT, "help-hot.bmp"), help_glyph(16, (0, 137, 255)))
    bmp32(os.path.join(OUT, "help-large.bmp"), help_glyph(24, blue))
    bmp32(os.path.join(OUT, "suite.bmp"), picture(32, 32, green, "grid"))
    bmp32(os.path.join(OUT, "suite-small.bmp"), picture(16, 16, green, "grid"))
    bmp32(os.path.join(OUT, "print.bmp"), picture(24, 24, grey, "page"))
    bmp32(os.path.join(OUT, "previous.bmp"), picture(24, 24, blue, "left"))
    bmp32(os.path.join(OUT, "next.bmp"), picture(24, 24, blue, "right"))
    bmp32(os.path.join(OUT, "close.bmp"), picture(24, 24, (200, 60, 50), "cross"))
    sites = [(59, 89, 152), (29, 161, 242), (221, 75, 57), (235, 73, 36), (0, 119, 181)]
    for i, color in enumerate(sites):
        bmp32(os.path.join(OUT, "share%d.bmp" % i), share(color, False))
        bmp32(os.path.join(OUT, "share%d-hot.bmp" % i), share(color, True))
    strip = canvas(1, 19)
    for y in range(19):
        v = 255 - y * 3
        strip[y][0] = (v, v, v, 255)
    bmp32(os.path.join(OUT, "status-strip.bmp"), strip)
    ico(os.path.join(OUT, "corvane.ico"), [picture(16, 16, blue, "page"), picture(32, 32, blue, "page")])
    ico(os.path.join(OUT, "frame-glyph.ico"), [help_glyph(14, grey)])
    expand = canvas(18, 21)
    disc(expand, 9, 10.5, 8, (255, 255, 255))
    collapse = [row[:] for row in expand]
    for i in range(4):
        rect(expand, 6 + i, 8 + i, 12 - i, 9 + i, (33, 93, 198))
        rect(collapse, 6 + i, 12 - i, 12 - i, 13 - i, (33, 93, 198))
    ico(os.path.join(OUT, "pane-expand.ico"), [expand])
    ico(os.path.join(OUT, "pane-collapse.ico"), [collapse])


main()
