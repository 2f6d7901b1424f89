#!/usr/bin/env python3
"""Writes the plant content: weed shapes under assets/weeds/ and leaf pictures with their sprites.

ShortWeed:     a tuft of three short blades.
TallWeed:      two tall, gently curved blades.
BranchingWeed: a stem with three side blades leaving it along its length.
leaf_long.png / LeafLong.sprite.json:   a pointed leaf with a centre vein (2 x 4 units).
leaf_round.png / LeafRound.sprite.json: a broad, round leaf (3 x 3 units).
Each leaf's collider outline is printed for the leaf objects that use it.
Run from the repository root: tools/make_plant_assets.py
"""
import json
import math
import os

from pngfile import write_png


def r(v):
    return round(v, 4)


def arc_blade(length, count, bend, start=(0.0, 0.0), lean=0.0):
    """Points of a blade rising from `start`, leaning by `lean` and curving by `bend` (radians)."""
    points = [list(start)]
    x, y = start
    angle = lean
    step = length / (count - 1)
    for i in range(1, count):
        angle += bend / (count - 1)
        x += math.sin(angle) * step
        y += math.cos(angle) * step
        points.append([r(x), r(y)])
    return points


def blade(points, taper=0.35, angle=0.0):
    return {
        "angle": angle,
        "points": points,
        "widthCurve": {"keys": [[0, 1, 0, 0], [1, taper, 0, 0]]},
    }


def weed_assets():
    short = [blade(arc_blade(2.4, 4, 0.5, (-0.3, 0), -0.35)),
             blade(arc_blade(3.0, 5, -0.2, (0, 0), 0.05)),
             blade(arc_blade(2.2, 4, -0.5, (0.3, 0), 0.4))]
    tall = [blade(arc_blade(7.5, 10, 0.45, (-0.2, 0), -0.12), 0.25),
            blade(arc_blade(6.0, 8, -0.5, (0.25, 0), 0.1), 0.25)]
    stem = arc_blade(6.5, 9, 0.3, (0, 0), -0.05)
    branches = [blade(stem, 0.3)]
    # Each branch shares the stem's points up to where it leaves it, so both bend alike there.
    for index, side, lean in ((2, 1, 0.9), (4, -1, -0.85), (6, 1, 0.8)):
        root = stem[index]
        twig = arc_blade(2.2 - 0.3 * (index / 2 - 1), 4, -0.4 * side, tuple(root), lean)
        branches.append(blade(stem[:index] + twig, 0.3))
    return {"ShortWeed": short, "TallWeed": tall, "BranchingWeed": branches}


def leaf_picture(width, height, shape):
    """shape(u, v) -> inside (0..1) for u across (-1..1) and v along (0 root .. 1 tip)."""
    rows = []
    for py in range(height):
        v = 1.0 - (py + 0.5) / height
        row = []
        for px in range(width):
            u = (px + 0.5) / width * 2.0 - 1.0
            inside = shape(u, v)
            if inside <= 0.0:
                row.append((255, 255, 255, 0))
                continue
            vein = max(0.0, 1.0 - abs(u) * width * 0.25)
            side = max(0.0, 1.0 - abs(abs(u) * 3.0 - (v * 1.6 % 0.5) * 2.0) * 6.0) * 0.25
            light = 0.78 + 0.22 * v - 0.12 * abs(u) + 0.18 * vein + side * 0.3
            g = min(255, int(235 * light))
            rr = min(255, int(150 * light))
            b = min(255, int(120 * light))
            row.append((rr, g, b, int(255 * min(1.0, inside))))
        rows.append(row)
    return rows


def long_shape(u, v):
    half = math.sin(math.pi * min(1.0, max(0.0, v))) ** 0.8 * 0.95
    if v < 0.0 or v > 1.0 or half <= 0.0:
        return 0.0
    return max(0.0, min(1.0, (half - abs(u)) * 30.0))


def round_shape(u, v):
    d = math.hypot(u, (v - 0.5) * 2.0)
    stalk = 1.0 if v < 0.12 and abs(u) < 0.08 else 0.0
    return max(stalk, max(0.0, min(1.0, (0.95 - d) * 30.0)))


def outline(shape, size, samples=10):
    """A collider outline in units, centred: left side root to tip, then right side back."""
    w, h = size
    left, right = [], []
    for i in range(samples + 1):
        v = 0.04 + 0.92 * i / samples
        u = 1.0
        while u > 0.0 and shape(u, v) < 0.5:
            u -= 0.01
        left.append([r(-u * w / 2), r((v - 0.5) * h)])
        right.append([r(u * w / 2), r((v - 0.5) * h)])
    return left + right[::-1]


def main():
    weeds = os.path.join("assets", "weeds")
    os.makedirs(weeds, exist_ok=True)
    for name, blades in weed_assets().items():
        with open(os.path.join(weeds, name + ".asset.json"), "w") as f:
            json.dump({"type": "WeedAsset", "fields": {"blades": blades}}, f, indent=1)
            f.write("\n")

    textures = os.path.join("assets", "textures")
    sprites = os.path.join("assets", "sprites")
    for name, png, shape, (pw, ph), ppu in (("LeafLong", "leaf_long.png", long_shape, (64, 128), 32),
                                            ("LeafRound", "leaf_round.png", round_shape, (96, 96), 32)):
        write_png(os.path.join(textures, png), pw, ph, leaf_picture(pw, ph, shape))
        with open(os.path.join(sprites, name + ".sprite.json"), "w") as f:
            json.dump({"type": "Sprite", "fields": {"texture": {"asset": "textures/" + png},
                                                    "pivot": [0.5, 0.5], "pixelsPerUnit": ppu}}, f, indent=2)
            f.write("\n")
        print(name, json.dumps(outline(shape, (pw / ppu, ph / ppu))))


if __name__ == "__main__":
    main()
