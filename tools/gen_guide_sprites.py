#!/usr/bin/env python3
"""Writes the guide creature's speech balloon under assets/textures/guide/ and its sprite under
assets/sprites/guide/.

balloon.png  128 x 112: a white rounded bubble with a short tail at its lower left and three
             dark dots ("..."), on a thin dark rim so it reads on any sky. Pivot at the tail's
             tip, so the balloon placed on the creature's head points at it.
Run from the repository root: tools/gen_guide_sprites.py
"""
import json
import math
import os

from pngfile import write_png

W, H = 128, 112
TAIL_TIP = (30.0, 4.0)


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def segment(px, py, ax, ay, bx, by):
    """Distance from a point to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def tail(px, py):
    # A tapering stroke from inside the bubble down to the tip.
    ax, ay = 46.0, 40.0
    bx, by = TAIL_TIP
    t = max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
    return segment(px, py, ax, ay, bx, by) - (12.0 * (1.0 - t) + 1.5)


def bubble(px, py):
    return min(rounded_box(px, py, 66, 66, 58, 40, 30), tail(px, py))


def dots(px, py):
    return min(math.hypot(px - x, py - 66) - 8.0 for x in (40, 66, 92))


def cover(d):
    return max(0.0, min(1.0, 0.5 - d))


def pixel(x, y):
    d = bubble(x, y)
    outer = cover(d - 3.0)  # the rim reaches 3 px past the fill
    fill = cover(d)
    dot = cover(dots(x, y))
    rim, paper, ink = (46, 52, 70), (255, 255, 255), (60, 66, 92)
    c = [rim[i] + (paper[i] - rim[i]) * fill for i in range(3)]
    c = [c[i] + (ink[i] - c[i]) * dot for i in range(3)]
    return tuple(round(v) for v in c) + (round(255 * outer),)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    rows = [[pixel(x + 0.5, H - row - 0.5) for x in range(W)] for row in range(H)]
    write_png(os.path.join(root, "assets/textures/guide/balloon.png"), W, H, rows)
    sprite = {
        "type": "Sprite",
        "fields": {
            "texture": {"asset": "textures/guide/balloon.png"},
            "pivot": [round(TAIL_TIP[0] / W, 4), round(TAIL_TIP[1] / H, 4)],
            "pixelsPerUnit": 64,
        },
    }
    with open(os.path.join(root, "assets/sprites/guide/Balloon.sprite.json"), "w") as f:
        json.dump(sprite, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
