#!/usr/bin/env python3
"""Writes the effect textures under assets/textures/effects/.

glow.png:  64 x 64 white, alpha a soft radial falloff (particles that read as light).
spark.png: 64 x 64 white four-pointed star with a bright core (hit sparks, seed glints).
ring.png:  128 x 128 white ring broken into six arcs, so its spin shows (the charge ring).
beam.png:  64 x 128 white band, soft at its sides and ends (the teleporter pair's connector).
Run from the repository root: tools/gen_effect_textures.py
"""
import math
import os

from pngfile import write_png


def image(size, alpha, height=None):
    """alpha(u, v) with u, v in -1..1 (v up) gives 0..1."""
    rows = []
    for y in range(height or size):
        v = 1.0 - (y + 0.5) * 2.0 / (height or size)
        row = []
        for x in range(size):
            u = (x + 0.5) * 2.0 / size - 1.0
            a = max(0.0, min(1.0, alpha(u, v)))
            row.append((255, 255, 255, int(round(a * 255))))
        rows.append(row)
    return rows


def glow(u, v):
    d = math.hypot(u, v)
    return (1.0 - d) ** 1.3 if d < 1.0 else 0.0


def spark(u, v):
    d = math.hypot(u, v)
    core = max(0.0, 1.0 - d / 0.55)
    # Two thin rays along the axes, fading towards the tips.
    rays = max(max(0.0, 1.0 - abs(v) / 0.16) * (1.0 - abs(u)), max(0.0, 1.0 - abs(u) / 0.16) * (1.0 - abs(v)))
    return max(core, rays)


def ring(u, v):
    d = math.hypot(u, v)
    width = 0.09
    inner, outer = 0.78, 0.96
    edge = min(d - inner, outer - d) / (width * 0.25)
    if edge <= 0.0:
        return 0.0
    a = math.atan2(v, u) % (math.pi / 3.0)
    gap = 0.12  # radians left open at the end of each arc
    arc = min(a, math.pi / 3.0 - gap - a) / 0.04 if a < math.pi / 3.0 - gap else 0.0
    return min(1.0, edge) * max(0.0, min(1.0, arc))


def beam(u, v):
    side = max(0.0, 1.0 - abs(u)) ** 1.5
    end = min(1.0, (1.0 - abs(v)) / 0.15)
    return side * end


def main():
    out = os.path.join("assets", "textures", "effects")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "glow.png"), 64, 64, image(64, glow))
    write_png(os.path.join(out, "spark.png"), 64, 64, image(64, spark))
    write_png(os.path.join(out, "ring.png"), 128, 128, image(128, ring))
    write_png(os.path.join(out, "beam.png"), 64, 128, image(64, beam, 128))


if __name__ == "__main__":
    main()
