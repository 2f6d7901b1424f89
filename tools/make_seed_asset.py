#!/usr/bin/env python3
"""Writes the seed shape asset: a unit disc in rings, whose vertex colours hold the outward
direction (red, green) and 1 - radius (alpha). The seed pulls each vertex in by its edge share
at set-up, and the fill shader reads the radius back from the alpha.

    tools/make_seed_asset.py assets/seeds/RoundSeed.asset.json
"""
import json
import math
import sys

RINGS = [0.25, 0.5, 0.75, 1.0]
SEGMENTS = 32


def build():
    vertices = [[0.0, 0.0]]
    colors = [[0.0, 0.0, 0.0, 1.0]]
    for r in RINGS:
        for s in range(SEGMENTS):
            a = 2.0 * math.pi * s / SEGMENTS
            c, n = math.cos(a), math.sin(a)
            vertices.append([round(r * c, 5), round(r * n, 5)])
            colors.append([round(c, 5), round(n, 5), 0.0, round(1.0 - r, 5)])
    triangles = []
    for s in range(SEGMENTS):  # centre fan
        triangles += [0, 1 + s, 1 + (s + 1) % SEGMENTS]
    for k in range(len(RINGS) - 1):
        inner, outer = 1 + k * SEGMENTS, 1 + (k + 1) * SEGMENTS
        for s in range(SEGMENTS):
            t = (s + 1) % SEGMENTS
            triangles += [inner + s, outer + s, outer + t, inner + s, outer + t, inner + t]
    rim = vertices[1 + (len(RINGS) - 1) * SEGMENTS:]
    return {"type": "SeedAsset",
            "fields": {"points": rim, "vertices": vertices, "colors": colors, "triangles": triangles}}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/seeds/RoundSeed.asset.json"
    with open(out, "w") as f:
        json.dump(build(), f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
