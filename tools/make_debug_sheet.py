#!/usr/bin/env python3
"""Draws the sprite sheet the sandbox's sheet player shows (assets/textures/debug/spark_sheet.png):
4 x 4 cells of 32 x 32 pixels, a spark that grows and fades from cell 0 to cell 15. Cells run
row by row from the texture's bottom row (texture coordinate v = 0), as DebugSpriteControl
plays them.

Usage: tools/make_debug_sheet.py [--assets DIR] [--check]
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_png  # noqa: E402

CELL = 32
COLUMNS = 4
ROWS = 4
PATH = "textures/debug/spark_sheet.png"


def cell_pixel(k, x, y):
    """Pixel (x, y) of cell k, y up from the cell's bottom."""
    t = k / (COLUMNS * ROWS - 1)
    cx = cy = (CELL - 1) / 2
    d = math.hypot(x - cx, y - cy)
    ring = 3 + t * 11
    # A bright core that shrinks and a ring that grows out and fades.
    core = max(0.0, 1.0 - d / (6 * (1 - t) + 1))
    edge = max(0.0, 1.0 - abs(d - ring) / 2.0) * (1 - t * 0.7)
    a = min(1.0, core + edge)
    r, g, b = 1.0, 0.85 - 0.5 * t, 0.3 + 0.6 * t
    return (round(r * 255), round(g * 255), round(b * 255), round(a * 255))


def pixels():
    width, height = CELL * COLUMNS, CELL * ROWS
    rows = []
    for py in range(height):  # top row first, as PNG files store them
        y_up = height - 1 - py
        row = []
        for px in range(width):
            k = (y_up // CELL) * COLUMNS + px // CELL
            row.append(cell_pixel(k, px % CELL, y_up % CELL))
        rows.append(row)
    return width, height, rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets"))
    ap.add_argument("--check", action="store_true", help="fail when the file differs from what this draws")
    args = ap.parse_args()
    out = os.path.join(args.assets, PATH)
    width, height, rows = pixels()
    if args.check:
        tmp = out + ".check"
        write_png(tmp, width, height, rows)
        with open(tmp, "rb") as a, open(out, "rb") as b:
            same = a.read() == b.read()
        os.remove(tmp)
        if not same:
            print(f"{PATH} is not what tools/make_debug_sheet.py draws", file=sys.stderr)
            return 1
        return 0
    os.makedirs(os.path.dirname(out), exist_ok=True)
    write_png(out, width, height, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())
