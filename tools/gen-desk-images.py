#!/usr/bin/env python3
"""Draws the 24 x 24 pictures of the main window's command-bar buttons (32-bit BMP with alpha)
into crm/main/res. Run from the repository root."""
import importlib.util
import math
import os

_spec = importlib.util.spec_from_file_location(
    "frame_images", os.path.join(os.path.dirname(__file__), "gen-frame-images.py"))
frame_images = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(frame_images)

OUT = os.path.join("crm", "main", "res")
SIZE = 24
SAMPLES = 4


# Shapes answer whether a point (in pixels, floating) is inside.
def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width):
    return lambda x, y: r - width <= math.hypot(x - cx, y - cy) <= r


def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        for i in range(len(points)):
            (ax, ay), (bx, by) = points[i], points[i - 1]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def render(layers, width=SIZE, height=SIZE):
    """layers: (shape, (r, g, b)) painted in order; edges are smoothed by supersampling."""
    px = frame_images.canvas(width, height)
    for y in range(height):
        for x in range(width):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    fx, fy = x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES
                    color = None
                    for shape, c in layers:
                        if shape(fx, fy):
                            color = c
                    if color:
                        r, g, b, a = r + color[0], g + color[1], b + color[2], a + 1
            if a:
                n = SAMPLES * SAMPLES
                px[y][x] = (int(r / a), int(g / a), int(b / a), int(255 * a / n))
    return px


PAPER, EDGE = (255, 255, 255), (96, 112, 128)
GREEN, RED, BLUE = (46, 160, 67), (206, 52, 52), (44, 110, 190)
GREY, DARK, GOLD = (150, 156, 164), (70, 76, 84), (232, 176, 40)


def page(extra):
    return [(polygon([(4, 2), (15, 2), (20, 7), (20, 22), (4, 22)]), EDGE),
            (polygon([(5, 3), (14.5, 3), (19, 7.5), (19, 21), (5, 21)]), PAPER)] + extra


def arrow(x0, y, x1, color):
    d = 1 if x1 > x0 else -1
    return [(segment(x0, y, x1 - 3 * d, y, 3), color),
            (polygon([(x1, y), (x1 - 5 * d, y - 5), (x1 - 5 * d, y + 5)]), color)]


def gear():
    layers = [(circle(12, 12, 7.5), GREY)]
    for k in range(8):
        a = k * math.pi / 4
        layers.append((segment(12, 12, 12 + 10 * math.cos(a), 12 + 10 * math.sin(a), 3.5), GREY))
    return layers + [(circle(12, 12, 3), (255, 255, 255))]


PICTURES = {
    "new": page([(segment(15, 15, 15, 23, 3), GREEN), (segment(11, 19, 19, 19, 3), GREEN)]),
    "delete": [(segment(5, 5, 19, 19, 4), RED), (segment(19, 5, 5, 19, 4), RED)],
    "import": page(arrow(0, 15, 12, GREEN)),
    "export": page(arrow(10, 15, 23, BLUE)),
    "preview": page([(ring(11, 11, 5.5, 2), DARK), (segment(15, 15, 21, 21, 3.5), DARK)]),
    "print": [(box(6, 2, 18, 9), PAPER), (box(2, 8, 22, 18), DARK), (box(6, 14, 18, 22), PAPER),
              (box(18, 10, 20, 12), GREEN)],
    "pdf": page([(box(6, 11, 18, 18), RED)]),
    "web": [(circle(12, 12, 10), BLUE), (ring(12, 12, 10, 1.2), (220, 235, 250)),
            (segment(2, 12, 22, 12, 1.2), (220, 235, 250)),
            (segment(12, 2, 12, 22, 1.2), (220, 235, 250)),
            (ring(12, 12, 5, 1.2), (220, 235, 250))],
    "options": gear(),
    "convert": arrow(2, 8, 20, GREEN) + arrow(22, 16, 4, BLUE),
}
SUITE = [(46, 160, 67), (232, 140, 40), (44, 110, 190), (120, 80, 170), (206, 52, 52),
         (30, 150, 160), (140, 110, 60)]
for i, color in enumerate(SUITE):
    PICTURES["suite%d" % (i + 1)] = [(box(3, 3, 21, 21), color),
                                     (box(7, 7, 17, 17), (255, 255, 255)),
                                     (box(9, 9, 15, 15), color)]

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, layers in PICTURES.items():
        frame_images.bmp32(os.path.join(OUT, name + ".bmp"), render(layers))
