#!/usr/bin/env python3
"""Writes the background effects' artwork and meshes under assets/.

textures/backgrounds/Meadow.png: 256 x 256 bands of warm and cool colour crossed by a grid
  of pale dots, so a smear or a warp of it reads at a glance.
textures/backgrounds/Specks.png: 128 x 128 soft white specks on transparent, tiling both ways:
  the gravity backdrop's drifting particle layers and the glitter.
meshes/Quad.mesh.json: the quad two units across (uv 0..1) that background rigs draw on.
meshes/BandQuad.mesh.json, BandWave.mesh.json: the menu background's band meshes (a plain
  quad and one with a wavy top edge), cycled per touch.
Run from the repository root: tools/gen_background_textures.py
"""
import json
import math
import os
import random

from pngfile import write_png


def meadow(size=256):
    rows = []
    bands = [(238, 164, 92), (226, 104, 120), (132, 96, 196), (72, 148, 204), (96, 190, 150)]
    for y in range(size):
        row = []
        for x in range(size):
            t = (x + y) / (2 * size) * len(bands)
            i = int(t) % len(bands)
            j = (i + 1) % len(bands)
            f = t - int(t)
            f = f * f * (3 - 2 * f)
            c = [bands[i][k] * (1 - f) + bands[j][k] * f for k in range(3)]
            dx = (x % 32) - 16 + 0.5
            dy = (y % 32) - 16 + 0.5
            d = math.hypot(dx, dy)
            if d < 5:
                a = min(1.0, 5 - d)
                c = [c[k] * (1 - a) + 250 * a for k in range(3)]
            row.append((int(c[0]), int(c[1]), int(c[2]), 255))
        rows.append(row)
    return rows


def specks(size=128, count=22, seed=7):
    rng = random.Random(seed)
    dots = [(rng.uniform(0, size), rng.uniform(0, size), rng.uniform(1.5, 4.0)) for _ in range(count)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            a = 0.0
            for cx, cy, r in dots:
                # Nearest copy of the speck across the tile's edges, so the tile repeats cleanly.
                dx = (x + 0.5 - cx + size / 2) % size - size / 2
                dy = (y + 0.5 - cy + size / 2) % size - size / 2
                d = math.hypot(dx, dy)
                if d < r + 1:
                    a = max(a, min(1.0, r + 1 - d) * (1 - 0.5 * d / (r + 1)))
            row.append((255, 255, 255, int(255 * a)))
        rows.append(row)
    return rows


def quad(top=None, columns=1):
    """A quad from (-1, -1) to (1, 1); with `top`, its top edge follows top(u) in columns."""
    vertices, uv, triangles = [], [], []
    for i in range(columns + 1):
        u = i / columns
        x = 2 * u - 1
        y = 1.0 if top is None else top(u)
        vertices += [[round(x, 4), -1, 0], [round(x, 4), round(y, 4), 0]]
        uv += [[round(u, 4), 0], [round(u, 4), round((y + 1) / 2, 4)]]
    for i in range(columns):
        v = 2 * i
        triangles += [v, v + 1, v + 2, v + 2, v + 1, v + 3]
    return {"vertices": vertices, "uv": uv, "triangles": triangles}


def main():
    out = os.path.join("assets", "textures", "backgrounds")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "Meadow.png"), 256, 256, meadow())
    write_png(os.path.join(out, "Specks.png"), 128, 128, specks())
    meshes = os.path.join("assets", "meshes")
    os.makedirs(meshes, exist_ok=True)
    for name, mesh in (("Quad", quad()), ("BandQuad", quad(columns=4)),
                       ("BandWave", quad(lambda u: 0.9 + 0.1 * math.sin(u * math.pi * 4), 16))):
        with open(os.path.join(meshes, name + ".mesh.json"), "w") as f:
            json.dump(mesh, f, separators=(", ", ": "))
            f.write("\n")


if __name__ == "__main__":
    main()
