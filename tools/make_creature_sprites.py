#!/usr/bin/env python3
"""Draws the creature's body sprites for every character skin, and its mandible pieces.

Each skin has 11 body sprites, layers of one picture of the creature seen from the side,
facing +x (the player mirrors them for the other way): all share one frame, 96 x 96 pixels
at 64 pixels per unit (1.5 units across; the body disc spans the collider's 1 unit), so the
template stacks them at the creature's centre and the sorting orders decide what covers what.

  0 body       1 head         2 marking     3 eye          4 eyeShine     5 cheek
  6 legFarBack 7 legFarFront  8 legNearBack 9 legNearFront 10 spinneret

The creature is about 11 pixels across in play, so the shapes are large and flat: a pale body
and head in one colour (the play tests find the creature by it), a darker rim that keeps the
silhouette against a pale sky, one big eye. Colours are in the pixels; the renderer's tint
stays white (the hit blink changes only its alpha).

Writes assets/textures/creature/<skin>/<part>.png and assets/sprites/creature/<skin>/<part>.sprite.json,
and the two mandible pieces (mandible_base, mandible_tip) that hang on the mandible springs.
Run from the repository root: tools/make_creature_sprites.py
  --check            fail when a file under assets/ is not what this script draws now
  --preview FILE     also write every skin enlarged side by side (for looking at them)
"""
import argparse
import json
import math
import os
import struct
import sys
import zlib

from pngfile import write_png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZE = 96
PIXELS_PER_UNIT = 64
SUPER = 4  # samples per pixel side

PARTS = ["body", "head", "marking", "eye", "eyeShine", "cheek",
         "legFarBack", "legFarFront", "legNearBack", "legNearFront", "spinneret"]

SKINS = {
    "tamsel": {
        "body": (0xF4, 0xF1, 0xE8), "rim": (0xB9, 0xAE, 0x9B), "mark": (0xE3, 0xA8, 0x57),
        "eye": (0x2B, 0x2B, 0x3A), "cheek": (0xF0, 0x9C, 0x92), "legFar": (0x4E, 0x43, 0x3C),
        "legNear": (0x6A, 0x5C, 0x52), "spin": (0xD8, 0xCD, 0xB8), "marking": "spots",
    },
    "vesk": {
        "body": (0xEE, 0xF2, 0xEA), "rim": (0xA8, 0xB5, 0xA6), "mark": (0x5F, 0x9E, 0x98),
        "eye": (0x2A, 0x2F, 0x45), "cheek": (0xC4, 0xAE, 0xE6), "legFar": (0x3B, 0x47, 0x4F),
        "legNear": (0x55, 0x63, 0x6B), "spin": (0xC6, 0xD2, 0xC9), "marking": "bands",
    },
}

# Shapes in the frame's coordinates: x, y in -1..1 (0.75 units), y up, facing +x.
BODY = (-0.06, -0.02, 0.66, 0.62)  # centre x, y, radius x, y
HEAD = (0.40, 0.12, 0.36)
RIM = 0.11
EYE = (0.50, 0.20, 0.15)
SHINE = (0.55, 0.26, 0.05)


def read_png_rows(path):
    """The raw filtered rows of a PNG this script wrote (compression may differ, pixels may not)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos + 8 <= len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return zlib.decompress(idat)


def raw_rows(pixels):
    return b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)


def render(shade, width=SIZE, height=SIZE):
    """shade(x, y) -> ((r, g, b), alpha 0..1) or None, x across -1..1 and y up -1..1 (scaled
    to the longer side). Edge pixels keep the shape's colour, so filtering never darkens them."""
    rows = []
    span = max(width, height)
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0]
            a_sum = 0.0
            last = None
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = ((px + (sx + 0.5) / SUPER) - width / 2) / span * 2
                    y = (height / 2 - (py + (sy + 0.5) / SUPER)) / span * 2
                    s = shade(x, y)
                    if s:
                        (r, g, b), a = s
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        a_sum += a
                        last = s[0]
            n = SUPER * SUPER
            if a_sum > 0:
                colour = tuple(int(round(c / a_sum)) for c in acc)
            else:
                colour = last or (0, 0, 0)
            row.append(colour + (int(round(min(1.0, a_sum / n) * 255)),))
        rows.append(row)
    # Fully clear pixels take the colour of a covered neighbour (bilinear filtering blends them).
    fill = next((px[:3] for row in rows for px in row if px[3] > 0), (0, 0, 0))
    return [[px if px[3] > 0 else fill + (0,) for px in row] for row in rows]


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2


def disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def capsule(x, y, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return disc(x, y, ax + dx * t, ay + dy * t, r)


def body_shape(skin):
    cx, cy, rx, ry = BODY

    def shade(x, y):
        e = ellipse(x, y, cx, cy, rx, ry)
        if e > 1.0:
            return None
        inner = ellipse(x, y, cx, cy, rx - RIM, ry - RIM)
        return (skin["rim"] if inner > 1.0 else skin["body"]), 1.0
    return shade


def head_shape(skin):
    cx, cy, r = HEAD

    def shade(x, y):
        if not disc(x, y, cx, cy, r):
            return None
        return (skin["body"] if disc(x, y, cx, cy, r - RIM) else skin["rim"]), 1.0
    return shade


def marking_shape(skin):
    cx, cy, rx, ry = BODY

    def inside(x, y):
        return ellipse(x, y, cx, cy, rx - RIM, ry - RIM) <= 1.0 and not disc(x, y, HEAD[0], HEAD[1], HEAD[2])

    if skin["marking"] == "spots":
        spots = ((-0.46, 0.30, 0.12), (-0.20, 0.42, 0.11), (-0.50, -0.02, 0.09))

        def shade(x, y):
            if inside(x, y) and any(disc(x, y, sx, sy, r) for sx, sy, r in spots):
                return skin["mark"], 1.0
            return None
    else:
        # Two bands across the back, each a ring arc about a point below the body.
        def shade(x, y):
            if not inside(x, y) or y < -0.05:
                return None
            d = math.sqrt((x + 0.9) ** 2 + (y + 0.6) ** 2)
            if 0.95 < d < 1.07 or 1.20 < d < 1.32:
                return skin["mark"], 1.0
            return None
    return shade


def eye_shape(skin):
    cx, cy, r = EYE
    return lambda x, y: (skin["eye"], 1.0) if disc(x, y, cx, cy, r) else None


def shine_shape(_skin):
    cx, cy, r = SHINE
    return lambda x, y: ((0xFF, 0xFF, 0xFF), 1.0) if disc(x, y, cx, cy, r) else None


def cheek_shape(skin):
    return lambda x, y: (skin["cheek"], 0.85) if ellipse(x, y, 0.50, -0.06, 0.10, 0.06) <= 1.0 else None


def leg_shape(skin, key, ax, ay, bx, by):
    def shade(x, y):
        # A knee bend: thigh out from the body, shin down to the foot.
        kx, ky = (ax + bx) / 2 + (0.06 if bx > ax else -0.06), (ay + by) / 2 + 0.08
        if capsule(x, y, ax, ay, kx, ky, 0.075) or capsule(x, y, kx, ky, bx, by, 0.065):
            return skin[key], 1.0
        return None
    return shade


def spinneret_shape(skin):
    def shade(x, y):
        if capsule(x, y, -0.62, -0.10, -0.80, -0.20, 0.10):
            tip = (x + 0.80) ** 2 + (y + 0.20) ** 2 < 0.05 ** 2
            return (skin["rim"] if tip else skin["spin"]), 1.0
        return None
    return shade


def part_shapes(skin):
    return [
        body_shape(skin),
        head_shape(skin),
        marking_shape(skin),
        eye_shape(skin),
        shine_shape(skin),
        cheek_shape(skin),
        leg_shape(skin, "legFar", -0.36, -0.44, -0.48, -0.74),
        leg_shape(skin, "legFar", 0.20, -0.44, 0.34, -0.74),
        leg_shape(skin, "legNear", -0.22, -0.48, -0.30, -0.76),
        leg_shape(skin, "legNear", 0.34, -0.42, 0.50, -0.75),
        spinneret_shape(skin),
    ]


# The mandible pieces: tapered along +y from a pivot at their bottom, 16 x 32 pixels at 128
# pixels per unit (0.125 x 0.25 units); the base is a stub, the tip a pointed claw.
MANDIBLE_COLOUR = (0x5A, 0x4A, 0x40)
MANDIBLE_SIZE = (16, 32)
MANDIBLE_PPU = 128


def mandible_base(x, y):
    # y runs -1..1 over 32 px; x -0.5..0.5 over 16 px.
    t = (y + 1.0) / 2.0
    return (MANDIBLE_COLOUR, 1.0) if abs(x) < 0.42 - 0.14 * t and -0.98 < y < 0.98 else None


def mandible_tip(x, y):
    # Symmetric, so the flipped mandible (its angles mirrored, not its sprites) still points true.
    t = (y + 1.0) / 2.0
    return (MANDIBLE_COLOUR, 1.0) if abs(x) < 0.30 * (1.0 - t) + 0.03 and y > -0.98 else None


def outputs():
    """(path under assets/, kind, payload) for every file this script owns."""
    files = []
    for skin_name, skin in SKINS.items():
        for part, shape in zip(PARTS, part_shapes(skin)):
            tex = f"textures/creature/{skin_name}/{part}.png"
            files.append((tex, "png", (SIZE, SIZE, render(shape))))
            files.append((f"sprites/creature/{skin_name}/{part}.sprite.json", "text",
                          sprite_json(tex, (0.5, 0.5), PIXELS_PER_UNIT)))
    w, h = MANDIBLE_SIZE
    for name, shape in (("mandible_base", mandible_base), ("mandible_tip", mandible_tip)):
        tex = f"textures/creature/{name}.png"
        files.append((tex, "png", (w, h, render(shape, w, h))))
        files.append((f"sprites/creature/{name}.sprite.json", "text",
                      sprite_json(tex, (0.5, 0.04), MANDIBLE_PPU)))
    return files


def sprite_json(texture, pivot, ppu):
    fields = {"texture": {"asset": texture}, "pivot": list(pivot), "pixelsPerUnit": ppu}
    return json.dumps({"type": "Sprite", "fields": fields}, indent=2) + "\n"


def preview(path, scale=4):
    """Every skin composed in its layer order, enlarged, side by side."""
    order = [6, 7, 10, 0, 2, 8, 9, 1, 5, 3, 4]
    pictures = []
    for skin in SKINS.values():
        layers = [render(s) for s in part_shapes(skin)]
        pic = [[(0x8C, 0xB8, 0xD8, 255)] * SIZE for _ in range(SIZE)]
        for i in order:
            for y in range(SIZE):
                for x in range(SIZE):
                    r, g, b, a = layers[i][y][x]
                    br, bg, bb, _ = pic[y][x]
                    f = a / 255.0
                    pic[y][x] = (int(r * f + br * (1 - f)), int(g * f + bg * (1 - f)), int(b * f + bb * (1 - f)), 255)
        pictures.append(pic)
    rows = []
    for y in range(SIZE * scale):
        row = []
        for pic in pictures:
            row.extend(pic[y // scale][x // scale] for x in range(SIZE * scale))
        rows.append(row)
    write_png(path, SIZE * scale * len(pictures), SIZE * scale, rows)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail when a file is not what this script draws")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--preview", help="also write an enlarged picture of every skin")
    args = ap.parse_args()
    stale = []
    for rel, kind, payload in outputs():
        path = os.path.join(args.assets, rel)
        if args.check:
            try:
                if kind == "png":
                    same = read_png_rows(path) == raw_rows(payload[2])
                else:
                    with open(path) as f:
                        same = f.read() == payload
            except (OSError, zlib.error):
                same = False
            if not same:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if kind == "png":
            write_png(path, *payload)
        else:
            with open(path, "w") as f:
                f.write(payload)
    if args.preview:
        preview(args.preview)
    if stale:
        print("stale (run tools/make_creature_sprites.py):", *stale, sep="\n  ", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
