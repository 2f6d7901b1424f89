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
missilecarrier.png: 64 x 64 white hexagonal carrier with a dark hub.
missile.png:   64 x 64 white dart pointing up.
gravityenemy.png: 64 x 64 white ring with four notches (the gravity enemy's body).
gravityarrow.png: 64 x 64 white arrow pointing up (the part that turns toward the new gravity).
shieldbody.png: 64 x 64 white disc with a dark slit (the shield enemy).
shieldpiece.png: 64 x 64 white curved plate (one shield piece).
mine.png:      64 x 64 mine whose channels carry its parts: red the body's grey, green the core
               light and blue the ring of studs; the mine shader lights them from _ColorParam0.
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


def missilecarrier(x, y):
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    hexr = 0.78 * math.cos(math.pi / 6) / math.cos((a % (math.pi / 3)) - math.pi / 6)
    if r > hexr:
        return None
    if r < 0.22:
        return (0.2, 1.0)
    return (0.8 if r > hexr - 0.1 else 1.0, 1.0)


def missile(x, y):
    if y < -0.7 or y > 0.8:
        return None
    half = 0.16 if y < 0.35 else 0.16 * (0.8 - y) / 0.45
    if abs(x) > half and not (y < -0.35 and abs(x) < 0.34 and abs(x) < 0.16 + (-0.35 - y)):
        return None
    return (0.85 if y < -0.35 else 1.0, 1.0)


def gravityenemy(x, y):
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    if r > 0.9 or r < 0.55:
        return None
    if abs(math.sin(2 * a)) < 0.12 and r > 0.75:
        return None
    return (0.8 if r > 0.82 else 1.0, 1.0)


def gravityarrow(x, y):
    if abs(x) < 0.1 and -0.4 < y < 0.2:
        return (1.0, 1.0)
    if 0.1 <= y < 0.48 and abs(x) < (0.48 - y) * 0.8:
        return (1.0, 1.0)
    return None


def shieldbody(x, y):
    r = math.hypot(x, y)
    if r > 0.8:
        return None
    if abs(y) < 0.08 and abs(x) < 0.4:
        return (0.15, 1.0)
    return (0.8 if r > 0.68 else 1.0, 1.0)


def shieldpiece(x, y):
    # An arc of a ring centred below the texture, bulging up.
    r = math.hypot(x, y + 1.6)
    a = abs(math.atan2(x, y + 1.6))
    if not (1.75 < r < 2.2) or a > 0.42:
        return None
    return (0.75 if r > 2.1 or r < 1.85 else 1.0, 1.0)


def mine_rgba(x, y):
    """(r, g, b, a): body grey, core light, ring light."""
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    stud = r < 0.92 and r > 0.66 and math.cos(8 * a) > 0.7
    if r > 0.7 and not stud:
        return None
    if stud:
        return (0.5, 0.0, 1.0, 1.0)
    if r < 0.28:
        return (0.35, 1.0, 0.0, 1.0)
    return (0.55 if r > 0.6 else 0.7, 0.0, 0.0, 1.0)


def render_rgba(shade):
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = ((px + (sx + 0.5) / SUPER) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SUPER) / SIZE) * 2
                    s = shade(x, y)
                    if s:
                        for i in range(3):
                            acc[i] += s[i] * s[3]
                        acc[3] += s[3]
            n = SUPER * SUPER
            alpha = acc[3] / n
            chans = [acc[i] / acc[3] if acc[3] > 0 else 0.0 for i in range(3)]
            row.append(tuple(int(round(max(0.0, min(1.0, c)) * 255)) for c in chans) + (int(round(alpha * 255)),))
        rows.append(row)
    return rows


def main():
    out = os.path.join("assets", "textures")
    os.makedirs(out, exist_ok=True)
    for name, shade in (("crystal", crystal), ("fragment", fragment), ("pod", pod), ("spikepod", spikepod),
                        ("enemy", enemy), ("splitbody", splitbody), ("splitwedge", splitwedge),
                        ("splitwedgeoutline", splitwedgeoutline), ("laserenemy", laserenemy),
                        ("lasercharge", lasercharge), ("missilecarrier", missilecarrier), ("missile", missile),
                        ("gravityenemy", gravityenemy), ("gravityarrow", gravityarrow), ("shieldbody", shieldbody),
                        ("shieldpiece", shieldpiece)):
        write_png(os.path.join(out, name + ".png"), SIZE, SIZE, render(shade))
    write_png(os.path.join(out, "mine.png"), SIZE, SIZE, render_rgba(mine_rgba))


if __name__ == "__main__":
    main()
