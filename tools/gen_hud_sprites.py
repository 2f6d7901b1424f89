#!/usr/bin/env python3
"""Writes the HUD's textures under assets/textures/ui/ and their sprites under assets/sprites/ui/.

hud_panel.png      32 x 32 white rounded rectangle (radius 12, soft edge): nine-slice, border 12.
hud_bar.png        16 x 16 white pill end (radius 7): nine-slice, border 7; bars and their fill.
hud_pause.png      48 x 48 white pause sign (two rounded bars).
hud_pollen.png     32 x 32 white cluster of three dots.
hud_seed.png       32 x 32 white seed (a drop pointing up).
hud_play.png       48 x 48 white play sign (a rounded triangle pointing right): the paused face.
hud_photo.png      48 x 48 white camera (a rounded body, a lens ring, a viewfinder bump).
hud_knob.png       32 x 32 white disc: slider handles and spice-slot backs.
hud_arrow.png      32 x 32 white chevron pointing right (the left one is the same sprite turned).
hud_close.png      32 x 32 white cross.
countdown.png      11 cells of 128 x 128, the numbers 0 to 10 as rounded seven-segment digits,
                   white inside a dark rim so they read on any sky; one sprite per cell
                   (countdown_0 ... countdown_10).
The other shapes are white with coverage in alpha, so the images' colours tint them.
Run from the repository root: tools/gen_hud_sprites.py
"""
import json
import math
import os

from pngfile import write_png


def write_alpha_png(path, width, height, alpha_rows):
    """alpha_rows: rows top first, each a list of coverage values 0..1 (white, alpha)."""
    write_png(path, width, height,
              [[(255, 255, 255, max(0, min(255, round(a * 255)))) for a in row] for row in alpha_rows])


def coverage(distance):
    """Alpha for a signed distance in pixels (negative inside), one pixel of soft edge."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_box(px, py, cx, cy, hw, hh, r):
    """Signed distance of a point to a rounded box centred at (cx, cy)."""
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def image(width, height, distance):
    """Rows top first; distance(x, y) takes pixel centres with y up."""
    rows = []
    for row in range(height):
        y = height - row - 0.5
        rows.append([coverage(distance(x + 0.5, y)) for x in range(width)])
    return rows


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


SEGMENTS = {  # a b c d e f g (top, top right, bottom right, bottom, bottom left, top left, middle)
    0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg", 5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg",
    9: "abcdfg",
}


def digit_shapes(digit, left, bottom, w, h, t):
    """Rounded segments of one digit in the box (left, bottom, w, h), stroke t."""
    r = t / 2
    x0, x1 = left + r, left + w - r
    y0, ym, y1 = bottom + r, bottom + h / 2, bottom + h - r
    bars = {
        "a": ((x0 + x1) / 2, y1, (x1 - x0) / 2, r), "d": ((x0 + x1) / 2, y0, (x1 - x0) / 2, r),
        "g": ((x0 + x1) / 2, ym, (x1 - x0) / 2, r), "b": (x1, (ym + y1) / 2, r, (y1 - ym) / 2),
        "c": (x1, (y0 + ym) / 2, r, (ym - y0) / 2), "e": (x0, (y0 + ym) / 2, r, (ym - y0) / 2),
        "f": (x0, (ym + y1) / 2, r, (y1 - ym) / 2),
    }
    shapes = []
    for s in SEGMENTS[digit]:
        cx, cy, hw, hh = bars[s]
        shapes.append(lambda x, y, cx=cx, cy=cy, hw=hw + r * 0.2, hh=hh + r * 0.2: rounded_box(x, y, cx, cy, hw, hh, r))
    return shapes


def sprite(path, texture, rect=None, border=None, ppu=100):
    fields = {"texture": {"asset": texture}, "pivot": [0.5, 0.5], "pixelsPerUnit": ppu}
    if rect:
        fields["rect"] = rect
    if border:
        fields["border"] = border
    with open(path, "w") as f:
        json.dump({"type": "Sprite", "fields": fields}, f, indent=2)
        f.write("\n")


def main():
    tex = os.path.join("assets", "textures", "ui")
    spr = os.path.join("assets", "sprites", "ui")
    os.makedirs(tex, exist_ok=True)
    os.makedirs(spr, exist_ok=True)

    write_alpha_png(os.path.join(tex, "hud_panel.png"), 32, 32, image(32, 32, lambda x, y: rounded_box(x, y, 16, 16, 15.5, 15.5, 12)))
    sprite(os.path.join(spr, "HudPanel.sprite.json"), "textures/ui/hud_panel.png", border=[12, 12, 12, 12])

    write_alpha_png(os.path.join(tex, "hud_bar.png"), 16, 16, image(16, 16, lambda x, y: rounded_box(x, y, 8, 8, 7.5, 7.5, 7)))
    sprite(os.path.join(spr, "HudBar.sprite.json"), "textures/ui/hud_bar.png", border=[7, 7, 7, 7])

    pause = union(lambda x, y: rounded_box(x, y, 16, 24, 5, 16, 3), lambda x, y: rounded_box(x, y, 32, 24, 5, 16, 3))
    write_alpha_png(os.path.join(tex, "hud_pause.png"), 48, 48, image(48, 48, pause))
    sprite(os.path.join(spr, "HudPause.sprite.json"), "textures/ui/hud_pause.png")

    pollen = union(lambda x, y: math.hypot(x - 11, y - 11) - 7, lambda x, y: math.hypot(x - 22, y - 13) - 6,
                   lambda x, y: math.hypot(x - 15, y - 23) - 6)
    write_alpha_png(os.path.join(tex, "hud_pollen.png"), 32, 32, image(32, 32, pollen))
    sprite(os.path.join(spr, "HudPollen.sprite.json"), "textures/ui/hud_pollen.png")

    def seed(x, y):
        # A circle below, narrowing to a point at the top.
        body = math.hypot(x - 16, y - 12) - 9
        k = max(0.0, (y - 12) / 18)
        tip = abs(x - 16) - 9 * (1 - k) if y >= 12 else body
        return min(body, max(tip, y - 30)) if y <= 30 else math.hypot(x - 16, y - 30)
    write_alpha_png(os.path.join(tex, "hud_seed.png"), 32, 32, image(32, 32, seed))
    sprite(os.path.join(spr, "HudSeed.sprite.json"), "textures/ui/hud_seed.png")

    def segment(x, y, ax, ay, bx, by, r):
        """Distance to a capsule from (ax, ay) to (bx, by) of radius r."""
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r

    def play(x, y):
        # A triangle (14, 8), (14, 40), (40, 24), its corners rounded by 3.
        edges = [((14, 8), (14, 40)), ((14, 40), (40, 24)), ((40, 24), (14, 8))]
        inside = all((bx - ax) * (y - ay) - (by - ay) * (x - ax) <= 0 for (ax, ay), (bx, by) in edges)
        d = min(segment(x, y, ax, ay, bx, by, 0) for (ax, ay), (bx, by) in edges)
        return (-d if inside else d) - 1.5
    write_alpha_png(os.path.join(tex, "hud_play.png"), 48, 48, image(48, 48, play))
    sprite(os.path.join(spr, "HudPlay.sprite.json"), "textures/ui/hud_play.png")

    def photo(x, y):
        body = rounded_box(x, y, 24, 21, 19, 13, 4)
        bump = rounded_box(x, y, 24, 35, 7, 4, 2)
        ring = abs(math.hypot(x - 24, y - 21) - 7) - 2.2
        return max(min(body, bump), -ring)
    write_alpha_png(os.path.join(tex, "hud_photo.png"), 48, 48, image(48, 48, photo))
    sprite(os.path.join(spr, "HudPhoto.sprite.json"), "textures/ui/hud_photo.png")

    write_alpha_png(os.path.join(tex, "hud_knob.png"), 32, 32, image(32, 32, lambda x, y: math.hypot(x - 16, y - 16) - 15))
    sprite(os.path.join(spr, "HudKnob.sprite.json"), "textures/ui/hud_knob.png")

    arrow = union(lambda x, y: segment(x, y, 11, 6, 21, 16, 3), lambda x, y: segment(x, y, 21, 16, 11, 26, 3))
    write_alpha_png(os.path.join(tex, "hud_arrow.png"), 32, 32, image(32, 32, arrow))
    sprite(os.path.join(spr, "HudArrow.sprite.json"), "textures/ui/hud_arrow.png")

    cross = union(lambda x, y: segment(x, y, 8, 8, 24, 24, 2.5), lambda x, y: segment(x, y, 8, 24, 24, 8, 2.5))
    write_alpha_png(os.path.join(tex, "hud_close.png"), 32, 32, image(32, 32, cross))
    sprite(os.path.join(spr, "HudClose.sprite.json"), "textures/ui/hud_close.png")

    cell, count = 128, 11
    rim, dark = 6, (22, 32, 43)
    rows = [[(0, 0, 0, 0)] * (cell * count) for _ in range(cell)]
    for n in range(count):
        digits = [int(c) for c in str(n)]
        dw, gap, dh, t = 44, 12, 92, 13
        total = len(digits) * dw + (len(digits) - 1) * gap
        left = n * cell + (cell - total) / 2
        shapes = []
        for i, d in enumerate(digits):
            shapes += digit_shapes(d, left + i * (dw + gap), (cell - dh) / 2, dw, dh, t)
        dist = union(*shapes)
        for row in range(cell):
            y = cell - row - 0.5
            for x in range(n * cell, (n + 1) * cell):
                d = dist(x + 0.5, y)
                face, outer = coverage(d), coverage(d - rim)
                if outer <= 0.0:
                    continue
                # Straight alpha: the face over its rim.
                rgb = tuple(round((255 * face + c * (outer - face)) / outer) for c in dark)
                rows[row][x] = rgb + (round(outer * 255),)
        sprite(os.path.join(spr, f"Countdown{n}.sprite.json"), "textures/ui/countdown.png", rect=[n * cell, 0, cell, cell])
    write_png(os.path.join(tex, "countdown.png"), cell * count, cell, rows)


if __name__ == "__main__":
    main()
