#!/usr/bin/env python3
"""Writes the spice-bag, spice-gift and garden-shuffle menus' textures under
assets/textures/ui/ and their sprites under assets/sprites/ui/.

spice_bag.png       96 x 96 a tied sack: a round body, a neck and two ears of cloth.
spice_fragment.png  32 x 32 a four-pointed sparkle, the flying fragment.
spice_icon.png      64 x 64 a spice jar: a rounded body with a lid.
spice_marker.png    64 x 64 a ring, the marker on a tapped result.
shuffle_pointer.png 32 x 32 a triangle pointing right, the reel's pointer.
garden_gate.png     64 x 64 an arch on two posts, a garden's picture.
All shapes are white with coverage in alpha, so the images' colours tint them.
Run from the repository root: tools/gen_spice_menu_sprites.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_hud_sprites import image, rounded_box, sprite, union, write_alpha_png  # noqa: E402


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, t):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - t / 2


def sparkle(cx, cy, r):
    """Four points: the distance to an astroid-like star, scaled to pixels."""
    def d(x, y):
        dx, dy = abs(x - cx) / r, abs(y - cy) / r
        return (math.sqrt(dx) + math.sqrt(dy) - 1.0) * r * 0.5
    return d


def triangle_right(x0, y0, x1, ym):
    """A triangle with its base at x0 from y0 to 2 ym - y0, pointing to x1."""
    h = ym - y0
    w = x1 - x0

    def d(x, y):
        inside_x = x0 - x
        slope = abs(y - ym) - h * (x1 - x) / w
        return max(inside_x, slope * w / math.hypot(w, h))
    return d


def main():
    tex = os.path.join("assets", "textures", "ui")
    spr = os.path.join("assets", "sprites", "ui")
    os.makedirs(tex, exist_ok=True)
    os.makedirs(spr, exist_ok=True)

    bag = union(circle(48, 38, 30), lambda x, y: rounded_box(x, y, 48, 70, 10, 8, 4),
                circle(36, 82, 9), circle(60, 82, 9))
    write_alpha_png(os.path.join(tex, "spice_bag.png"), 96, 96, image(96, 96, bag))
    sprite(os.path.join(spr, "SpiceBag.sprite.json"), "textures/ui/spice_bag.png")

    write_alpha_png(os.path.join(tex, "spice_fragment.png"), 32, 32, image(32, 32, sparkle(16, 16, 15)))
    sprite(os.path.join(spr, "SpiceFragment.sprite.json"), "textures/ui/spice_fragment.png")

    jar = union(lambda x, y: rounded_box(x, y, 32, 26, 22, 22, 10), lambda x, y: rounded_box(x, y, 32, 54, 14, 6, 3))
    write_alpha_png(os.path.join(tex, "spice_icon.png"), 64, 64, image(64, 64, jar))
    sprite(os.path.join(spr, "SpiceIcon.sprite.json"), "textures/ui/spice_icon.png")

    write_alpha_png(os.path.join(tex, "spice_marker.png"), 64, 64, image(64, 64, ring(32, 32, 28, 5)))
    sprite(os.path.join(spr, "SpiceMarker.sprite.json"), "textures/ui/spice_marker.png")

    write_alpha_png(os.path.join(tex, "shuffle_pointer.png"), 32, 32, image(32, 32, triangle_right(3, 3, 29, 16)))
    sprite(os.path.join(spr, "ShufflePointer.sprite.json"), "textures/ui/shuffle_pointer.png")

    arch = ring(32, 32, 22, 8)
    gate = union(lambda x, y: max(arch(x, y), 30 - y), lambda x, y: rounded_box(x, y, 10, 17, 4, 15, 2),
                 lambda x, y: rounded_box(x, y, 54, 17, 4, 15, 2))
    write_alpha_png(os.path.join(tex, "garden_gate.png"), 64, 64, image(64, 64, gate))
    sprite(os.path.join(spr, "GardenGate.sprite.json"), "textures/ui/garden_gate.png")


if __name__ == "__main__":
    main()
