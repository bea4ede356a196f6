"""Shapes painted into small pictures with smoothed edges, for the picture generators in this
folder. A shape answers whether a point (in pixels, floating) is inside."""
import importlib.util
import math
import os

_spec = importlib.util.spec_from_file_location(
    "frame_images", os.path.join(os.path.dirname(__file__), "gen-frame-images.py"))
frame_images = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(frame_images)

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

def render(layers, width, height):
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
