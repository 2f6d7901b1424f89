#!/usr/bin/env python3
"""Writes the render module's small built-in textures under assets/textures/.

square.png: 8 x 8 opaque white, for plain coloured sprites.
disc.png:   64 x 64 white disc with a soft one-pixel edge in alpha.
Run from the repository root: tools/gen_render_textures.py
"""
import math
import os

from pngfile import write_png


def main():
    out = os.path.join("assets", "textures")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "square.png"), 8, 8, [[(255, 255, 255, 255)] * 8 for _ in range(8)])
    size = 64
    radius = size / 2 - 1
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            a = max(0.0, min(1.0, radius - d + 0.5))
            row.append((255, 255, 255, int(round(a * 255))))
        rows.append(row)
    write_png(os.path.join(out, "disc.png"), size, size, rows)


if __name__ == "__main__":
    main()
