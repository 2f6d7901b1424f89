#!/usr/bin/env python3
"""Writes the result screen's textures under assets/textures/ui/ and their sprites under
assets/sprites/ui/.

result_star.png       64 x 64 a five-pointed star, a spectra icon.
result_gem.png        64 x 64 a cut gem.
result_creature.png   128 x 128 a round creature with two ears (white, tinted by its image).
result_face.png       128 x 128 the creature's eyes (white, tinted by its image).
portrait_tamsel.png,
portrait_vesk.png     128 x 128 the two shipped characters in their colours, their pictures.
The white shapes carry coverage in alpha, so the images' colours tint them.
Run from the repository root: tools/gen_result_sprites.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_hud_sprites import coverage, image, sprite, union, write_alpha_png  # noqa: E402
from pngfile import write_png  # noqa: E402


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def star(cx, cy, outer, inner, points=5):
    """Distance to a star polygon, approximated by the polygon's edge distances."""
    verts = []
    for k in range(points * 2):
        a = math.pi / 2 + k * math.pi / points
        r = outer if k % 2 == 0 else inner
        verts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(verts)


def polygon(verts):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(verts)
        for i in range(n):
            (x0, y0), (x1, y1) = verts[i], verts[(i + 1) % n]
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - x0 - t * dx, y - y0 - t * dy))
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * dx / dy:
                inside = not inside
        return -best if inside else best
    return d


def creature():
    return union(circle(64, 56, 42), circle(34, 98, 14), circle(94, 98, 14))


def face():
    return union(circle(48, 62, 7), circle(80, 62, 7))


def portrait(path, body, ears, eyes, cheeks):
    """The creature in colour: body, inner ears, eyes and cheeks, over transparency."""
    shapes = [(creature(), body), (union(circle(34, 98, 7), circle(94, 98, 7)), ears),
              (union(circle(36, 44, 6), circle(92, 44, 6)), cheeks),
              (union(circle(48, 62, 7), circle(80, 62, 7)), eyes)]
    rows = []
    for row in range(128):
        y = 128 - row - 0.5
        line = []
        for col in range(128):
            x = col + 0.5
            r = g = b = a = 0.0
            for dist, colour in shapes:
                c = coverage(dist(x, y))
                if c <= 0:
                    continue
                # "over" compositing of one shape onto what lies below.
                r, g, b = (colour[i] * c + (r, g, b)[i] * (1 - c) for i in range(3))
                a = c + a * (1 - c)
            line.append((round(r), round(g), round(b), round(a * 255)))
        rows.append(line)
    write_png(path, 128, 128, rows)


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def main():
    tex = os.path.join("assets", "textures", "ui")
    spr = os.path.join("assets", "sprites", "ui")
    os.makedirs(tex, exist_ok=True)
    os.makedirs(spr, exist_ok=True)

    write_alpha_png(os.path.join(tex, "result_star.png"), 64, 64, image(64, 64, star(32, 31, 30, 13)))
    sprite(os.path.join(spr, "ResultStar.sprite.json"), "textures/ui/result_star.png")

    gem = polygon([(14, 40), (24, 52), (40, 52), (50, 40), (32, 10)])
    write_alpha_png(os.path.join(tex, "result_gem.png"), 64, 64, image(64, 64, gem))
    sprite(os.path.join(spr, "ResultGem.sprite.json"), "textures/ui/result_gem.png")

    write_alpha_png(os.path.join(tex, "result_creature.png"), 128, 128, image(128, 128, creature()))
    sprite(os.path.join(spr, "ResultCreature.sprite.json"), "textures/ui/result_creature.png")
    write_alpha_png(os.path.join(tex, "result_face.png"), 128, 128, image(128, 128, face()))
    sprite(os.path.join(spr, "ResultFace.sprite.json"), "textures/ui/result_face.png")

    portrait(os.path.join(tex, "portrait_tamsel.png"), hexrgb("F4F1E8"), hexrgb("F2A0B4"), hexrgb("22313F"),
             hexrgb("F2A0B4"))
    sprite(os.path.join(spr, "PortraitTamsel.sprite.json"), "textures/ui/portrait_tamsel.png")
    portrait(os.path.join(tex, "portrait_vesk.png"), hexrgb("6FC7B8"), hexrgb("2F7A6E"), hexrgb("16202B"),
             hexrgb("F2C94C"))
    sprite(os.path.join(spr, "PortraitVesk.sprite.json"), "textures/ui/portrait_vesk.png")


if __name__ == "__main__":
    main()
