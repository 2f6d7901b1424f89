#!/usr/bin/env python3
"""Writes the textures of the stage's pooled entities under assets/textures/.

crystal.png:   64 x 64 white faceted diamond (tinted per crystal size by its sprite renderer).
fragment.png:  64 x 64 white four-pointed star.
pod.png:       64 x 64 white disc with a darker rim and a highlight.
spikepod.png:  64 x 64 white disc ringed with eight spikes.
enemy.png:     64 x 64 white disc with two eye holes.
splitbody.png: 64 x 64 white core disc with a dark eye band (the split enemy's middle).
splitwedge.png: 64 x 64 white wedge of a sixth of a ring, pointing up (a split fragment, filled).
splitwedgeoutline.png: 64 x 64 the same wedge's outline only.
laserenemy.png: 64 x 64 white disc with six short spokes and one eye.
lasercharge.png: 64 x 64 soft white ring (the laser's charge indicator).
Run from the repository root: tools/gen_entity_sprites.py
"""
import math
import os

from pngfile import write_png

SIZE = 64
SUPER = 4  # samples per pixel side


def render(shade):
    """shade(x, y) -> (grey 0..1, alpha 0..1) or None, with x, y in -1..1, y up."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            g_sum = a_sum = 0.0
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = ((px + (sx + 0.5) / SUPER) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SUPER) / SIZE) * 2
                    s = shade(x, y)
                    if s:
                        g_sum += s[0] * s[1]
                        a_sum += s[1]
            n = SUPER * SUPER
            a = a_sum / n
            g = g_sum / a_sum if a_sum > 0 else 1.0
            v = int(round(max(0.0, min(1.0, g)) * 255))
            row.append((v, v, v, int(round(a * 255))))
        rows.append(row)
    return rows


def crystal(x, y):
    if abs(x) / 0.62 + abs(y) / 0.95 > 1:
        return None
    # Four facets: lit from the top left.
    facet = (1.0 if x < 0 else 0.78) * (1.0 if y > 0 else 0.86)
    return (facet, 1.0)


def fragment(x, y):
    r = math.hypot(x, y)
    if r < 1e-6:
        return (1.0, 1.0)
    a = math.atan2(y, x)
    edge = 0.32 + 0.6 * abs(math.cos(2 * a)) ** 6
    return (1.0 if r < edge * 0.5 else 0.85, 1.0) if r < edge else None


def pod(x, y):
    r = math.hypot(x, y)
    if r > 0.92:
        return None
    grey = 0.72 if r > 0.78 else 1.0
    if math.hypot(x + 0.3, y - 0.32) < 0.18:
        grey = 1.0
    return (grey, 1.0)


def spikepod(x, y):
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    spike = 0.62 + 0.36 * max(0.0, math.cos(4 * a)) ** 3
    if r > max(0.62, spike):
        return None
    return (0.7 if r > 0.6 else 1.0, 1.0)


def enemy(x, y):
    r = math.hypot(x, y)
    if r > 0.9:
        return None
    for ex in (-0.3, 0.3):
        if math.hypot(x - ex, y - 0.2) < 0.14:
            return (0.15, 1.0)
    return (0.8 if r > 0.75 else 1.0, 1.0)


def _wedge(x, y):
    """Distance inside a wedge of 60 degrees about +y, between radii 0.3 and 0.95 (negative outside)."""
    r = math.hypot(x, y)
    a = abs(math.atan2(x, y))
    inner = r - 0.3
    outer = 0.95 - r
    side = (math.radians(30) - a) * r
    return min(inner, outer, side)


def splitbody(x, y):
    r = math.hypot(x, y)
    if r > 0.55:
        return None
    if abs(y - 0.05) < 0.09 and abs(x) < 0.34:
        return (0.15, 1.0)
    return (0.85 if r > 0.45 else 1.0, 1.0)


def splitwedge(x, y):
    d = _wedge(x, y)
    if d < 0:
        return None
    return (0.75 if d < 0.06 else 1.0, 1.0)


def splitwedgeoutline(x, y):
    d = _wedge(x, y)
    if d < 0 or d > 0.07:
        return None
    return (1.0, 1.0)


def laserenemy(x, y):
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    spoke = 0.62 + 0.3 * max(0.0, math.cos(3 * a)) ** 12
    if r > max(0.62, spoke):
        return None
    if math.hypot(x, y - 0.05) < 0.17:
        return (0.1, 1.0)
    return (0.7 if r > 0.56 else 1.0, 1.0)


def lasercharge(x, y):
    r = math.hypot(x, y)
    band = 1.0 - abs(r - 0.82) / 0.14
    if band <= 0:
        return None
    return (1.0, band)


def main():
    out = os.path.join("assets", "textures")
    os.makedirs(out, exist_ok=True)
    for name, shade in (("crystal", crystal), ("fragment", fragment), ("pod", pod), ("spikepod", spikepod),
                        ("enemy", enemy), ("splitbody", splitbody), ("splitwedge", splitwedge),
                        ("splitwedgeoutline", splitwedgeoutline), ("laserenemy", laserenemy),
                        ("lasercharge", lasercharge)):
        write_png(os.path.join(out, name + ".png"), SIZE, SIZE, render(shade))


if __name__ == "__main__":
    main()
