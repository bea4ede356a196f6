#!/usr/bin/env python3
"""Draws the GIF pictures of the web pages (sort marks, header backgrounds, the editable
select's button, the move arrows and the date picker's buttons) into crm/web/files.
Run from the repository root."""
import importlib.util
import os
import struct

_spec = importlib.util.spec_from_file_location(
    "shapes", os.path.join(os.path.dirname(__file__), "shapes.py"))
shapes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shapes)
box, polygon, segment = shapes.box, shapes.polygon, shapes.segment

OUT = os.path.join("crm", "web", "files")


def flatten(px, matte):
    """GIF has one transparent colour: a pixel at least half covered becomes opaque, its colour
    blended over the background the picture is shown on; the rest is transparent."""
    rows = []
    for row in px:
        out = []
        for r, g, b, a in row:
            if a < 128:
                out.append(None)
            else:
                k = a / 255.0
                out.append(tuple(int(round(c * k + m * (1 - k))) for c, m in zip((r, g, b), matte)))
        rows.append(out)
    return rows


def palette_of(rows):
    colors = sorted({c for row in rows for c in row if c is not None})
    step = 1
    while len(colors) > 255:  # coarser until they fit beside the transparent entry
        step *= 2
        colors = sorted({tuple(v // step * step for v in c) for row in rows for c in row if c})
        rows[:] = [[tuple(v // step * step for v in c) if c else None for c in row] for row in rows]
    return colors


def lzw(indices, min_bits):
    """GIF's variable-width LZW, codes packed from the low bit up."""
    clear, end = 1 << min_bits, (1 << min_bits) + 1
    table = {(i,): i for i in range(clear)}
    next_code, width = end + 1, min_bits + 1
    bits = bit_count = 0
    out = bytearray()

    def put(code):
        nonlocal bits, bit_count
        bits |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            bit_count -= 8

    put(clear)
    run = ()
    for index in indices:
        longer = run + (index,)
        if longer in table:
            run = longer
            continue
        put(table[run])
        if next_code < 4096:
            table[longer] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            put(clear)
            table = {(i,): i for i in range(clear)}
            next_code, width = end + 1, min_bits + 1
        run = (index,)
    if run:
        put(table[run])
    put(end)
    if bit_count:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(path, px, matte=(255, 255, 255)):
    rows = flatten(px, matte)
    h, w = len(rows), len(rows[0])
    colors = palette_of(rows)
    transparent = any(c is None for row in rows for c in row)
    entries = ([(0, 0, 0)] if transparent else []) + colors
    bits = 1
    while (1 << bits) < len(entries):
        bits += 1
    entries += [(0, 0, 0)] * ((1 << bits) - len(entries))
    first = 1 if transparent else 0
    lookup = {c: i + first for i, c in enumerate(colors)}
    indices = [0 if c is None else lookup[c] for row in rows for c in row]
    data = b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF0 | (bits - 1), 0, 0)
    data += b"".join(bytes(c) for c in entries)
    if transparent:
        data += b"\x21\xF9\x04\x01\x00\x00\x00\x00"
    data += b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0)
    min_bits = max(2, bits)
    packed = lzw(indices, min_bits)
    data += bytes([min_bits])
    for i in range(0, len(packed), 255):
        data += bytes([len(packed[i:i + 255])]) + packed[i:i + 255]
    data += b"\x00\x3B"
    with open(path, "wb") as f:
        f.write(data)


def gradient(w, h, top, bottom):
    px = shapes.frame_images.canvas(w, h)
    for y in range(h):
        t = y / max(1, h - 1)
        color = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
        for x in range(w):
            px[y][x] = color + (255,)
    return px


INK, SOFT = (45, 93, 155), (138, 160, 191)     # the pages' blue and the sort-mark blue
FACE, EDGE, HOT, PRESSED = (236, 240, 246), (136, 136, 136), (214, 228, 248), (190, 206, 230)
PAPER, RED, GREEN = (255, 255, 255), (196, 48, 48), (46, 140, 67)
HEADER_BG = (228, 236, 247)                    # tr.hlhtr of s.css, behind the sort marks


def triangle_up(w, h, color):
    return [(polygon([(w / 2, 1), (w - 0.5, h - 1), (0.5, h - 1)]), color)]


def triangle_down(w, h, color):
    return [(polygon([(0.5, 1), (w - 0.5, 1), (w / 2, h - 1)]), color)]


def select_button(face):
    # The editable select's drop-down button: a framed face with a down-pointing mark.
    return [(box(0, 0, 16, 18), EDGE), (box(1, 1, 15, 17), face),
            (polygon([(4, 7), (12, 7), (8, 12)]), INK)]


def calendar():
    layers = [(box(1, 2, 15, 15), EDGE), (box(2, 3, 14, 14), PAPER), (box(2, 3, 14, 6), RED),
              (box(4, 1, 5.5, 4), EDGE), (box(10.5, 1, 12, 4), EDGE)]
    for row in range(2):
        for col in range(3):
            x, y = 3.5 + col * 3.5, 7.5 + row * 3
            layers.append((box(x, y, x + 2, y + 2), INK))
    return layers


def arrows(count, direction):
    """count (1 or 2) solid marks pointing right (direction 1) or left (-1) in a 12 x 12 button."""
    layers = [(box(0, 0, 12, 12), EDGE), (box(1, 1, 11, 11), FACE)]
    width = 4 if count == 2 else 5
    start = 6 - width * count / 2
    for i in range(count):
        x0 = start + i * width
        x1 = x0 + width
        tip, back = (x1, x0) if direction > 0 else (x0, x1)
        layers.append((polygon([(back, 2.5), (tip, 6), (back, 9.5)]), INK))
    return layers


def button_with(marks):
    return [(box(0, 0, 12, 12), EDGE), (box(1, 1, 11, 11), FACE)] + marks


PICTURES = {
    "upsort": (9, 6, triangle_up(9, 6, SOFT), HEADER_BG),
    "downsort": (9, 6, triangle_down(9, 6, SOFT), HEADER_BG),
    "up": (11, 8, triangle_up(11, 8, INK), PAPER),
    "down": (11, 8, triangle_down(11, 8, INK), PAPER),
    "select_arrow": (16, 18, select_button(FACE), PAPER),
    "select_arrow_over": (16, 18, select_button(HOT), PAPER),
    "select_arrow_down": (16, 18, select_button(PRESSED), PAPER),
    "cal": (16, 16, calendar(), PAPER),
    "cal_reverse": (12, 12, arrows(1, -1), PAPER),
    "cal_forward": (12, 12, arrows(1, 1), PAPER),
    "cal_fastreverse": (12, 12, arrows(2, -1), PAPER),
    "cal_fastforward": (12, 12, arrows(2, 1), PAPER),
    "cal_close": (12, 12, button_with([(segment(3.5, 3.5, 8.5, 8.5, 1.8), RED),
                                       (segment(8.5, 3.5, 3.5, 8.5, 1.8), RED)]), PAPER),
    "cal_plus": (12, 12, button_with([(box(5.2, 3, 6.8, 9), GREEN), (box(3, 5.2, 9, 6.8), GREEN)]),
                 PAPER),
    "cal_minus": (12, 12, button_with([(box(3, 5.2, 9, 6.8), RED)]), PAPER),
}

BACKGROUNDS = {
    "darkblue": gradient(1, 24, (61, 112, 176), (31, 70, 124)),  # header rows
    "greybg": gradient(1, 24, (250, 250, 250), (226, 228, 232)),  # button and tab faces
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, (w, h, layers, matte) in PICTURES.items():
        gif(os.path.join(OUT, name + ".gif"), shapes.render(layers, w, h), matte)
    for name, px in BACKGROUNDS.items():
        gif(os.path.join(OUT, name + ".gif"), px)
