#!/usr/bin/env python3
"""Converts the program's icons at build time from Debian's tango-icon-theme (public domain,
see tools/ICONS.md): multi-size ICO files (16, 24, 32 and 48 pixels, 32-bit with alpha) for
the command bar, the window, the tray and the record panels, and 22 x 24 BMP pictures for the
frame toolbar. The share icons are our own letter tiles. Uses rsvg-convert (librsvg2-bin)
and ImageMagick's convert.

    tools/make-icons.py OUTPUT_FOLDER    writes every file
    tools/make-icons.py --list           prints the file names it writes
"""
import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import image_files  # noqa: E402

THEME = os.environ.get("CORVANE_ICON_THEME", "/usr/share/icons/Tango")
FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
ICON_SIZES = (16, 24, 32, 48)
HAND_DRAWN = (16, 22, 24, 32)  # the theme's pixel-tuned sizes; others come from its SVG

# Icon files: name -> (theme icon, badge drawn at half size in the lower right, or None).
ICONS = {
    "program": ("x-office-address-book", None),
    "new": ("document-new", None),
    "delete": ("edit-delete", None),
    "import": ("x-office-spreadsheet", "go-down"),
    "export": ("x-office-spreadsheet", "go-up"),
    "preview": ("document-print-preview", None),
    "print": ("document-print", None),
    "pdf": ("gnome-mime-application-pdf", None),
    "web": ("internet-web-browser", None),
    "options": ("preferences-system", None),
    "convert": ("system-users", "view-refresh"),
    "suite": ("applications-office", None),
    "open-record": ("go-jump", None),
    # The companion programs of the "Suite" group, in command order 4201 to 4207.
    "invoices": ("accessories-text-editor", None),
    "inventory": ("package-x-generic", None),
    "bookkeeping": ("accessories-calculator", None),
    "server": ("network-server", None),
    "mailer": ("internet-mail", None),
    "scheduler": ("x-office-calendar", None),
    "timesheets": ("appointment", None),
}

# Frame toolbar pictures (22 x 24, the toolbar's bitmap size): name -> theme icon.
TOOLBAR = {
    "tb-print": "document-print",
    "tb-previous": "go-previous",
    "tb-next": "go-next",
    "tb-close": "process-stop",
    "tb-suite": "applications-office",
    "tb-suite-small": "applications-office",
}

# Share icons (20 x 16, normal and hot): name -> (letters, tile colour).
SHARE = {
    "share0": ("f", (59, 89, 152)),
    "share1": ("t", (29, 161, 242)),
    "share2": ("g+", (221, 75, 57)),
    "share3": ("su", (235, 73, 36)),
    "share4": ("in", (0, 119, 181)),
}


def outputs():
    names = [n + ".ico" for n in ICONS] + [n + ".bmp" for n in TOOLBAR]
    for n in SHARE:
        names += [n + ".bmp", n + "-hot.bmp"]
    return names


def to_pixels(data, w, h):
    """PNG bytes to rows of (r, g, b, a), scaled into w x h and centred."""
    raw = subprocess.run(["convert", "png:-", "-background", "none", "-gravity", "center",
                          "-resize", "%dx%d" % (w, h), "-extent", "%dx%d" % (w, h),
                          "-depth", "8", "rgba:-"], input=data, capture_output=True,
                         check=True).stdout
    if len(raw) != 4 * w * h:
        raise RuntimeError("convert gave %d bytes for %dx%d" % (len(raw), w, h))
    return [[tuple(raw[4 * (y * w + x):4 * (y * w + x) + 4]) for x in range(w)] for y in range(h)]


def theme_file(name, folder, ext):
    found = sorted(glob.glob(os.path.join(THEME, folder, "*", name + ext)))
    if not found:
        raise RuntimeError("the icon theme has no %s%s in %s" % (name, ext, folder))
    return found[0]


def render(name, size):
    if size in HAND_DRAWN:
        with open(theme_file(name, "%dx%d" % (size, size), ".png"), "rb") as f:
            data = f.read()
    else:
        data = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size),
                               theme_file(name, "scalable", ".svg")],
                              capture_output=True, check=True).stdout
    return to_pixels(data, size, size)


def over(px, top, left, upper):
    """Draws the picture top onto px with its upper-left corner at (left, upper)."""
    for y, row in enumerate(top):
        for x, (r, g, b, a) in enumerate(row):
            if not a:
                continue
            br, bg, bb, ba = px[upper + y][left + x]
            out_a = a + ba * (255 - a) // 255
            mix = lambda s, d: (s * a + d * ba * (255 - a) // 255) // max(out_a, 1)
            px[upper + y][left + x] = (mix(r, br), mix(g, bg), mix(b, bb), out_a)


def icon_image(name, badge, size):
    px = render(name, size)
    if badge:
        half = size // 2
        over(px, to_pixels(subprocess.run(
            ["rsvg-convert", "-w", str(half), "-h", str(half), theme_file(badge, "scalable", ".svg")],
            capture_output=True, check=True).stdout, half, half), size - half, size - half)
    return px


def share_tile(letters, color, hot):
    if hot:
        color = tuple(min(255, v + 40) for v in color)
    data = subprocess.run(
        ["convert", "-size", "20x16", "xc:none", "-fill", "rgb(%d,%d,%d)" % color,
         "-draw", "roundrectangle 2,0 17,15 3,3", "-fill", "white", "-font", FONT,
         "-pointsize", "11" if len(letters) > 1 else "13", "-gravity", "center",
         "-annotate", "+0+0", letters, "png:-"], capture_output=True, check=True).stdout
    return to_pixels(data, 20, 16)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, (source, badge) in ICONS.items():
        image_files.ico(os.path.join(folder, name + ".ico"),
                        [icon_image(source, badge, s) for s in ICON_SIZES])
    for name, source in TOOLBAR.items():
        size = 16 if name.endswith("-small") else 22
        px = image_files.canvas(22, 24)
        over(px, render(source, size), (22 - size) // 2, (24 - size) // 2)
        image_files.bmp32(os.path.join(folder, name + ".bmp"), px)
    for name, (letters, color) in SHARE.items():
        image_files.bmp32(os.path.join(folder, name + ".bmp"), share_tile(letters, color, False))
        image_files.bmp32(os.path.join(folder, name + "-hot.bmp"), share_tile(letters, color, True))


if __name__ == "__main__":
    if sys.argv[1:] == ["--list"]:
        print(";".join(outputs()))
    elif len(sys.argv) == 2:
        main(sys.argv[1])
    else:
        sys.exit(__doc__)
