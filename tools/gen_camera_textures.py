#!/usr/bin/env python3
"""Writes the camera feed's error texture under assets/textures/camera/.

CameraError.png: 64 x 64, what the feed shows until a camera delivers: a dim slate ground
with a pale camera outline struck through, so a missing camera reads as missing, not black.
Run from the repository root: tools/gen_camera_textures.py
"""
import math
import os

from pngfile import write_png


def camera_error(size=64):
    ground = (38, 46, 56, 255)
    line = (196, 204, 214, 255)
    strike = (224, 96, 88, 255)
    rows = [[ground] * size for _ in range(size)]

    def put(x, y, c):
        if 0 <= x < size and 0 <= y < size:
            rows[y][x] = c

    # The body: a rounded box outline; the lens: a ring; the hump on top.
    for y in range(18, 47):
        for x in range(12, 53):
            edge = x in (12, 13, 51, 52) or y in (18, 19, 45, 46)
            if edge:
                put(x, y, line)
    for x in range(24, 37):
        for y in range(13, 18):
            if y in (13, 14) or x in (24, 25, 35, 36):
                put(x, y, line)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
            if 7.5 <= d <= 10.0:
                put(x, y, line)
    # The strike, bottom left to top right, three pixels wide.
    for i in range(8, 57):
        for w in (-1, 0, 1):
            put(i + w, size - 1 - i, strike)
    return rows


def main():
    out = os.path.join("assets", "textures", "camera")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "CameraError.png"), 64, 64, camera_error())


if __name__ == "__main__":
    main()
