#!/usr/bin/env python3
"""Writes the light catcher's play-test cameras, still YUV4MPEG2 clips (4:4:4, so flat colours
survive) for `--camera FILE`: light_catcher_red.y4m, the left half pure red and the right half
mid grey; light_catcher_rgb.y4m, thirds of pure red, green and blue.

Run from the repository root: tools/make_light_catcher_clip.py   (--check: fail when it differs)
"""
import os
import sys

W, H, FPS, FRAMES = 64, 48, 10, 2
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "play", "fixtures")
CLIPS = {
    "light_catcher_red.y4m": lambda x: (255, 0, 0) if x < W // 2 else (128, 128, 128),
    "light_catcher_rgb.y4m": lambda x: ((255, 0, 0), (0, 255, 0), (0, 0, 255))[min(2, x * 3 // W)],
}


def yuv(r, g, b):
    # Studio-range BT.601, which the decoder takes for a clip that names no range.
    r, g, b = r / 255, g / 255, b / 255
    y = 0.299 * r + 0.587 * g + 0.114 * b
    return [int(16 + 219 * y + 0.5), int(128 + 224 * (b - y) / 1.772 + 0.5), int(128 + 224 * (r - y) / 1.402 + 0.5)]


def clip_bytes(colour):
    planes = [bytearray(), bytearray(), bytearray()]
    for _ in range(H):
        for x in range(W):
            for p, c in zip(planes, yuv(*colour(x))):
                p.append(c)
    frame = b"FRAME\n" + bytes(planes[0] + planes[1] + planes[2])
    return ("YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C444\n" % (W, H, FPS)).encode() + frame * FRAMES


def main():
    stale = 0
    for name, colour in CLIPS.items():
        path, data = os.path.join(FIXTURES, name), clip_bytes(colour)
        if "--check" in sys.argv:
            if not (os.path.exists(path) and open(path, "rb").read() == data):
                print("make_light_catcher_clip: out of date:", path)
                stale = 1
            continue
        with open(path, "wb") as f:
            f.write(data)
    return stale


if __name__ == "__main__":
    sys.exit(main())
