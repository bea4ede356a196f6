"""Writers of the picture files that the resource scripts embed: 32-bit BMP with alpha and ICO
with one 32-bit image per size. A picture is a list of rows of (r, g, b, a) tuples, top row
first."""
import struct


def canvas(w, h):
    return [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]


def _bgra_rows(px):
    return b"".join(bytes(c for (r, g, b, a) in row for c in (b, g, r, a)) for row in reversed(px))


def bmp32(path, px):
    h, w = len(px), len(px[0])
    rows = _bgra_rows(px)
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 32, 0, len(rows), 2835, 2835, 0, 0)
    data = b"BM" + struct.pack("<IHHI", 14 + 40 + len(rows), 0, 0, 54) + header + rows
    with open(path, "wb") as out:
        out.write(data)


def _and_mask(px):
    """The icon's AND mask: set where the picture is transparent. Windows draws a disabled icon
    (DrawState's embossing) and the icon on a monochrome device from this mask alone, so a
    mask of zeros turns the icon into a solid block there."""
    w = len(px[0])
    stride = ((w + 31) // 32) * 4
    out = bytearray()
    for row in reversed(px):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bits
    return bytes(out)


def ico(path, images):
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for px in images:
        h, w = len(px), len(px[0])
        rows, mask = _bgra_rows(px), _and_mask(px)
        header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
        blob = header + rows + mask
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs += blob
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, len(images)) + entries + blobs)


def bmp8(path, rows, palette):
    """An 8-bit BMP: rows of palette indices (top row first), palette a list of (r, g, b) of
    at most 256 colours. A third of the size of a 24-bit picture, which matters for the big
    pictures the program embeds."""
    h, w = len(rows), len(rows[0])
    stride = (w + 3) & ~3
    pixels = b"".join(bytes(row) + bytes(stride - w) for row in reversed(rows))
    colours = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    colours += bytes(4 * (256 - len(palette)))
    offset = 14 + 40 + len(colours)
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header +
                  colours + pixels)
